// What the tests and benchmarks of the model share: table files with chosen values, written
// into a fresh directory, and synthetic dives for trying the tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logbook/dive.h"
#include "profile/tablefile.h"

// A fresh directory, removed with its files when the object goes.
class TTableDir {
 public:
  TTableDir();
  ~TTableDir();
  TTableDir(const TTableDir&) = delete;
  TTableDir& operator=(const TTableDir&) = delete;
  std::string Path;
};

struct TTestParams {
  double Rate, LimitA, LimitB;
};

struct TTestTables {
  // Compartment i = 0..7 of a RealParams record (bubble, temp, work) and of a PredParams record.
  std::function<TTestParams(int bubble, int temp, int work, int i)> Real = [](int, int, int, int) {
    return TTestParams{0.05, 2.0, 1.0};
  };
  std::function<TTestParams(int bubble, int temp, int i)> Pred = [](int, int, int) {
    return TTestParams{0.15, 2.0, 1.0};
  };
  std::function<double(int i, int work)> Weight = [](int, int) { return 0.125; };
  std::function<double(int k)> AscentDuration = [](int k) { return k / 10.0; };
  std::function<double(int k)> AscentLoad = [](int k) { return 0.79296875 * (k / 10.0) * (k / 10.0) / 2; };
  std::function<double(int k)> OxygenDose = [](int) { return 0.0; };

  // Writes the five files into a new directory.
  std::unique_ptr<TTableDir> Write() const;
  // Writes one file of the given bytes into the directory.
  static void WriteFile(const std::string& directory, const char* name, const std::vector<uint8_t>& bytes);
};

// A descent and an ascent at 10 m/min around a bottom phase, on air at sea level, with profile
// blocks as the computer writes them.
struct TSquareDive {
  double DepthMetres = 18;
  double BottomMinutes = 30;  // from the start of the descent to the start of the ascent
  double WaterTemp = 26;      // degrees Celsius
  int Work = 1;
  int Bubble = 0;
  double SurfaceMinutes = 5;  // at the surface after the ascent
  // Stops on the way up: (depth in metres, minutes).
  std::vector<std::pair<double, double>> Stops;
};

// The dive record with its profile block; the temperature classes follow the skin temperature
// cooling towards the mean of body and water temperature.
std::unique_ptr<TDive> SquareDive(const TSquareDive& shape);
// The sample index at which the bottom depth is first reached.
int BottomSample(const TSquareDive& shape);
