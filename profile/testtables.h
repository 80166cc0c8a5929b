// Table files with chosen values, written into a fresh directory, for tests of the model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  double rate, limitA, limitB;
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
