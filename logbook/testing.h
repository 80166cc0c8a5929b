// A logbook as full as the program lets it be, for benchmarks: 16380 dives, each with a profile
// of 1500 bytes (about 26 MB).
#pragma once

#include <cstdlib>
#include <string>

#include "logbook/logbook.h"

// Writes it to the file and returns the file's name.
inline std::string WriteFullLogbook(const std::string& path) {
  RegisterLogbookTypes();
  TLogbook logbook(MaxCollectionSize, 20);
  for (int i = 0; i < MaxCollectionSize; ++i) {
    auto dive = std::make_unique<TDive>();
    dive->Date = 140000 + i / 3;
    dive->StartTime = static_cast<uint16_t>(480 + (i % 3) * 180);
    dive->Text1 = "Site " + std::to_string(i % 97);
    dive->MaxDepth = static_cast<int16_t>(1000 + i % 3000);
    dive->DiveTime = static_cast<int16_t>(30 + i % 40);
    dive->Profile = std::make_unique<TProfileBlock>();
    dive->Profile->Bytes.resize(1500);
    for (size_t k = 0; k < dive->Profile->Bytes.size(); ++k) dive->Profile->Bytes[k] = static_cast<uint8_t>(k * 7 + i);
    logbook.AtInsert(logbook.Count(), std::move(dive));
  }
  if (!WriteLogbookFile(path, logbook)) std::abort();
  return path;
}
