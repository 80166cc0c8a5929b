// QDVIEW.DSK: how qd's logbook window showed the dives when qd last ended (the list with the
// dive's details, or the table and its sort), so that the next start shows them so again. A
// 6-byte record in the working directory beside QD.DSK: QD.DSK has no byte to spare, as every
// one of its 106 means something to the programs that read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/result.h"

// The record: the three fields as 16-bit words in this order.
struct TViewSettings {
  uint16_t Table = 0;           // 0 the list and the dive's details, 1 the table
  uint16_t SortColumn = 0;      // the table's sort: 0 number, 1 date, 2 start, 3 place, 4 country,
                                // 5 depth, 6 dive time, 7 water temperature, 8 buddy, 9 marks
  uint16_t SortDescending = 0;  // 0 ascending, 1 descending

  static constexpr size_t RecordSize = 6;
  static constexpr uint16_t Columns = 10;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TViewSettings FromBytes(const uint8_t* bytes);
  bool operator==(const TViewSettings&) const = default;
};

constexpr const char* ViewFileName = "QDVIEW.DSK";

// Reads QDVIEW.DSK; a missing file gives the defaults. A file that is not one record of known
// values is a failure that says so (the program then goes on with the defaults).
TResult<TViewSettings> ReadViewSettings(const std::string& path = ViewFileName);
// Writes QDVIEW.DSK safely (the old one stays until the new one is complete).
TResult<> WriteViewSettings(const TViewSettings& view, const std::string& path = ViewFileName);
