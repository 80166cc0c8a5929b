/*
 * Builds what the model tests run on: table files with chosen values, and synthetic square dives.
 * A table set evaluates its callbacks for each index, packs the numbers as Real48 bytes and writes
 * one file per table into a fresh directory that lives as long as the returned object. A dive
 * description is turned into legs for the dive builder, which makes the record.
 */
#include "profile/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "profile/plan.h"
#include "profile/real48.h"

namespace {

// A value that Real48 cannot hold fails the running test, but its bytes are appended all the same,
// so the numbers after it keep their offsets.
void Put(std::vector<uint8_t>& bytes, double v) {
  TReal48 r{};
  EXPECT_TRUE(DoubleToReal48(v, r.data()));
  bytes.insert(bytes.end(), r.begin(), r.end());
}

void Put(std::vector<uint8_t>& bytes, const TTestParams& p) {
  Put(bytes, p.Rate);
  Put(bytes, p.LimitA);
  Put(bytes, p.LimitB);
}

// Depths are divided by 10 and legs run at 1 such unit a minute. The default 18 m gives 1.8, a
// descent of 1.8 minutes, and since BottomMinutes includes the descent, 30 - 1.8 = 28.2 minutes
// remain at depth; a bottom time shorter than the descent leaves 0.
TDiveShape ShapeOf(const TSquareDive& d) {
  static constexpr double BubbleValue[] = {0, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0, 15.0};
  TDiveShape shape;
  const double bottom = d.DepthMetres / 10;
  shape.Legs.push_back({bottom, 1, std::max(0.0, d.BottomMinutes - bottom)});
  for (const auto& [metres, minutes] : d.Stops) shape.Legs.push_back({metres / 10, 1, minutes});
  shape.Legs.push_back({0, 1, 0});
  shape.SurfaceMinutes = d.SurfaceMinutes;
  shape.Start = RestedStart(1);
  shape.Start.BubbleValue = BubbleValue[std::clamp(d.Bubble, 0, 7)];
  shape.Start.SkinTemp = 33;
  shape.WaterTemp = d.WaterTemp;
  shape.Work = d.Work;
  return shape;
}

}  // namespace

void TTestTables::WriteFile(const std::string& directory, const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(directory + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The random number keeps test processes running side by side apart, the serial number several
// directories of one process.
TTableDir::TTableDir() {
  static std::atomic<int> serial{0};
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("nereolog-tables-" + std::string(test ? test->name() : "x") + "-" +
                               std::to_string(std::random_device{}()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Path = dir.string();
}

// The error code overload is used because a destructor must not throw; a directory that cannot be
// removed stays behind.
TTableDir::~TTableDir() {
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}

// The nesting of the loops is the record order in the files: in the first table the compartment
// runs fastest, then work, temperature and bubble.
std::unique_ptr<TTableDir> TTestTables::Write() const {
  auto tableDir = std::make_unique<TTableDir>();
  const std::string& dir = tableDir->Path;
  std::vector<uint8_t> real, pred, weights, ascent, tox;
  for (int b = 0; b < 8; ++b)
    for (int t = 0; t < 8; ++t) {
      for (int w = 0; w < 8; ++w)
        for (int i = 0; i < 8; ++i) Put(real, Real(b, t, w, i));
      for (int i = 0; i < 8; ++i) Put(pred, Pred(b, t, i));
    }
  for (int i = 0; i < 8; ++i)
    for (int w = 0; w < 8; ++w) Put(weights, Weight(i, w));
  for (int k = 0; k < 128; ++k) {
    Put(ascent, AscentDuration(k));
    Put(ascent, AscentLoad(k));
  }
  for (int k = 0; k < 117; ++k) Put(tox, OxygenDose(k));
  WriteFile(dir, RealTableLayout.Name, real);
  WriteFile(dir, PredTableLayout.Name, pred);
  WriteFile(dir, WorkWeightLayout.Name, weights);
  WriteFile(dir, AscentTableLayout.Name, ascent);
  WriteFile(dir, OxygenToxLayout.Name, tox);
  return tableDir;
}

int BottomSample(const TSquareDive& shape) { return SampleAtOrAfter(shape.DepthMetres / 10); }

std::unique_ptr<TDive> SquareDive(const TSquareDive& d) { return BuildDive(ShapeOf(d)); }
