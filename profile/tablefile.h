// The parameter table files of the decompression model: files of 6-byte reals in fixed-size
// records, read from a directory (the current one by default) by their DOS names.
//
// A missing table file ends the program with run-time error 2, a short one with run-time error 100.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/bufstream.h"

struct TTableLayout {
  const char* Name;    // DOS name
  size_t RecordSize;   // bytes
  size_t Records;
  size_t ValuesPerRecord() const { return RecordSize / 6; }
  size_t FileSize() const { return RecordSize * Records; }
};

constexpr TTableLayout RealTableLayout{"QdREAL.TAB", 144, 512};
constexpr TTableLayout PredTableLayout{"QdFIKT.TAB", 144, 64};
constexpr TTableLayout WorkWeightLayout{"QdEPS.TAB", 128, 3};
constexpr TTableLayout AscentTableLayout{"QdASC.TAB", 128, 12};
constexpr TTableLayout OxygenToxLayout{"QdDoTox.TAB", 6, 117};
constexpr TTableLayout TableLayouts[] = {RealTableLayout, PredTableLayout, WorkWeightLayout, AscentTableLayout,
                                         OxygenToxLayout};

// The host path of a table file in a directory ("": the current one, else beside the program).
std::string TablePath(const std::string& directory, const char* dosName);

// The DOS names of the table files that a directory lacks ("": the data files' places).
std::vector<std::string> MissingTableFiles(const std::string& directory);

// A whole table file, its values one after the other.
std::vector<double> ReadTableFile(const std::string& directory, const TTableLayout& layout);

// The five table files' values, read once for any number of runs of the model.
struct TDecoTables {
  std::vector<double> Real, Pred, Weights, Ascent, OxygenTox;
};
// Reads the five files of a directory (a missing or short one is a run-time error, as above).
TDecoTables ReadDecoTables(const std::string& directory);
// The tables of the five files' bytes in the order of TableLayouts; false when one is shorter
// than its layout (bytes after a layout's size are not read, as the program reads none).
bool DecoTablesFromBytes(const std::vector<uint8_t> (&files)[5], TDecoTables& tables);
