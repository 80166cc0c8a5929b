// The record of the Options menu's "Com" dialog; the other option dialogs exchange one word
// (Units, Color, Lang) or the printer settings record (PrintOpt).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The port and the "new dives only" check box of QD.DSK, as 16-bit words in this order.
struct TComRecord {
  uint16_t ComPort = 0;  // 0..3 = COM1..COM4
  uint16_t NewDivesOnly = 0;

  static constexpr size_t RecordSize = 4;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TComRecord FromBytes(const uint8_t* bytes);
};
