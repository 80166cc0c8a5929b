/*
 * Generates the five parameter table files from the functions of a TTestTables and puts them in a
 * unique temporary directory. Write asks the functions for each value, encodes it as a 6-byte real
 * and writes the files. The returned TTableDir deletes them when destroyed, so it must outlive
 * their use.
 */
#include "profile/testtables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

#include "profile/real48.h"

namespace {

void Put(std::vector<uint8_t>& bytes, double v) {
  // A failed conversion is only recorded as a test failure; six bytes are added in either case, so
  // later values keep their places.
  TReal48 r{};
  EXPECT_TRUE(DoubleToReal48(v, r.data()));
  bytes.insert(bytes.end(), r.begin(), r.end());
}

void Put(std::vector<uint8_t>& bytes, const TTestParams& p) {
  Put(bytes, p.rate);
  Put(bytes, p.limitA);
  Put(bytes, p.limitB);
}

}  // namespace

void TTestTables::WriteFile(const std::string& directory, const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(directory + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TTableDir::TTableDir() {
  // The counter keeps directories apart within a process, the random number between test processes
  // running at once.
  static std::atomic<int> serial{0};
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("nereolog-tables-" + std::string(test ? test->name() : "x") + "-" +
                               std::to_string(std::random_device{}()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Path = dir.string();
}

TTableDir::~TTableDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(Path, ignored);
}

std::unique_ptr<TTableDir> TTestTables::Write() const {
  auto tableDir = std::make_unique<TTableDir>();
  const std::string& dir = tableDir->Path;
  std::vector<uint8_t> real, pred, weights, ascent, tox;
  for (int b = 0; b < 8; ++b)
    for (int t = 0; t < 8; ++t) {
      // Compartment runs fastest, then work, temperature and bubble: a record is 8 * 3 reals, 144
      // bytes, and its index is 64 * b + 8 * t + w.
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
