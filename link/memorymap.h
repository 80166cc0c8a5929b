// The dive computer's memory map: where everything lies in the computer's memory and in the two
// kinds of memory image it sends. Every program and tool that addresses an image takes the
// places from here.
//
// The memory (2048 addresses, 0x000..0x7FF), sent whole as an image of kind 0xAA: byte A of the
// image is address A, and the link commands use the same addresses.
//   0..1535      profile ring: the profiles of the newest dives, each begun by a 0xFF marker;
//                the bytes between one marker and the next are one profile
//   1536..1979   log ring: 37 log entries of 12 bytes (below), slot k at 1536 + 12 k
//   1980         model code: its low and high nibble say which settings the computer has
//   1981..2028   user settings: 2002 unit system (bit 0) and mode switch (bit 1), 2003 ppO2
//                limit, 2014 pressure setting (bar), 2017 first factor of the scaled value,
//                2027 adjust setting; the other bytes are the computer's own
//   2029..2031   serial number (qc takes its first byte as the least significant; qd has its own
//                rule, ImageSerialNumber)
//   2032..2035   user settings: 2032 second factor of the scaled value, 2033 status byte (its
//                low nibble is the warning flag), 2034..2035 counter value (high byte first)
//   2036         next slot: the log slot the next dive overwrites, which holds the oldest entry
//   2037         profile counter: how many of the newest dives have their profile in the ring
//   2038..2039   ring pointer: bits 0..7 in 2038, bits 8..10 in bits 1..3 of 2039 (its other
//                bits are not the pointer's); taken modulo 1536 it is the offset of the newest
//                profile's last byte
//   2040..2043   the computer's clock at the download, half-seconds, most significant byte first
//   2044..2045   checksum: the 16-bit sum of bytes 0..2043 started at 510, low byte first
//   2046..2047   not sent
//
// The record list of kind 0xC6 (computers that keep their dives as records):
//   0..1         its length in bytes, low byte first, counting these two and the checksum
//   2..5         the computer's clock at the download, most significant byte first
//   6..          dive records one after another, while a record begins before length - 2:
//                  +0..2   the serial number (the first record's are the image's)
//                  +3      the model code of the dive
//                  +4..15  the dive's log entry
//                  +16..17 profile length n, low byte first, then the n profile bytes
//   length - 2   checksum: the 16-bit sum of bytes 0..length - 3, low byte first
//
// A log entry (12 bytes, both kinds):
//   0      flags: bits 6..7 altitude class, bit 2 the hundreds of the dive time, bit 1 a
//          repetitive dive (bytes 4..5 hold its surface interval)
//   1      dive time in minutes, two BCD digits
//   2..3   maximum depth, raw (4096 = 10 m), most significant byte first
//   4, 5   surface interval: hours, minutes, two BCD digits each
//   6      cylinder pressure used, bar (0: none)
//   7..10  the computer's clock at the dive, most significant byte first (0: an empty slot)
//   11     water temperature, quarter degrees Celsius
//
// The computer's working memory, reached by the paged nibble commands, keeps copies of some
// settings, one nibble a cell, low nibble first:
//   page 1 0x74         unit system: 12 imperial, 8 metric
//   page 2 0xC0..0xC1   pressure setting;  0xE2..0xE3  adjust setting
//   page 3 0x00..0x01   a byte that is zero while the computer holds nothing
//          0x18..0x19   profile counter;   0x1E..0x1F  the unit and mode byte;  0x2B  ppO2 limit
#pragma once

#include <cstddef>
#include <cstdint>

// Image kinds: the header byte of a transfer.
constexpr uint8_t KindMemory = 0xAA;
constexpr uint8_t KindRecords = 0xC6;

// The memory.
constexpr size_t ComputerMemorySize = 2048;
constexpr size_t ProfileRingAddress = 0, ProfileRingSize = 1536;
constexpr size_t LogRingAddress = 1536, LogEntrySize = 12;
constexpr int LogSlots = 37;  // signed: slot arithmetic goes below 0
constexpr size_t ModelCodeAddress = 1980;
constexpr size_t UnitModeAddress = 2002;  // bit 0 unit system, bit 1 mode switch
constexpr size_t PpO2LimitAddress = 2003;
constexpr size_t PressureSettingAddress = 2014;
constexpr size_t ScaleFactorAAddress = 2017;
constexpr size_t AdjustSettingAddress = 2027;
constexpr size_t SerialNumberAddress = 2029, SerialNumberSize = 3;
constexpr size_t ScaleFactorBAddress = 2032;
constexpr size_t StatusByteAddress = 2033;
constexpr size_t CounterValueAddress = 2034;  // two bytes, high byte first
constexpr size_t NextSlotAddress = 2036;
constexpr size_t ProfileCounterAddress = 2037;
constexpr size_t RingPointerAddress = 2038;  // two bytes
constexpr size_t ClockAddress = 2040;        // four bytes, most significant first
constexpr size_t ChecksumAddress = 2044;     // two bytes, low byte first
constexpr uint16_t MemoryImageLength = 2046;
constexpr uint16_t MemoryChecksumStart = 510;

// A position in the profile ring is its address.
static_assert(ProfileRingAddress == 0 && LogRingAddress == ProfileRingSize);
static_assert(ModelCodeAddress == LogRingAddress + LogSlots * LogEntrySize);
static_assert(MemoryImageLength == ChecksumAddress + 2 && MemoryImageLength <= ComputerMemorySize);

// The log entry of slot 0..36.
constexpr size_t LogEntryAddress(int slot) { return LogRingAddress + LogEntrySize * static_cast<size_t>(slot); }

// The user settings in the upper part of the memory: the model code, then 1981..2035 without the
// serial number.
constexpr bool IsUserSettingAddress(size_t address) {
  return address > ModelCodeAddress && address < NextSlotAddress &&
         (address < SerialNumberAddress || address >= SerialNumberAddress + SerialNumberSize);
}

// The ring pointer of its two bytes, and the two bytes of a pointer.
constexpr uint16_t RingPointerOf(uint8_t low, uint8_t high) {
  return static_cast<uint16_t>(low + ((high % 16) / 2) * 256);
}
constexpr uint8_t RingPointerLow(uint16_t pointer) { return static_cast<uint8_t>(pointer & 0xFF); }
constexpr uint8_t RingPointerHigh(uint16_t pointer) { return static_cast<uint8_t>(((pointer >> 8) & 7) << 1); }

// The record list.
constexpr size_t RecordsLengthOffset = 0;
constexpr size_t RecordsClockOffset = 2;
constexpr size_t FirstRecordOffset = 6;
constexpr size_t RecordSerialNumber = 0, RecordModelCode = 3, RecordLogEntry = 4, RecordProfileLength = 16,
                 RecordHeaderSize = 18;

// The bytes of a log entry, and the bits of its flags.
constexpr size_t EntryFlags = 0, EntryDiveTime = 1, EntryMaxDepth = 2, EntrySurfaceHours = 4,
                 EntrySurfaceMinutes = 5, EntryPressureUsed = 6, EntryClock = 7, EntryWaterTemp = 11;
constexpr uint8_t EntryRepetitive = 0x02, EntryHundreds = 0x04;
constexpr int EntryAltitudeShift = 6;

// A cell of the working memory: its page and address.
struct TPagedCell {
  uint8_t Page;
  uint8_t Cell;
};
constexpr TPagedCell UnitSystemCell{1, 0x74};
constexpr TPagedCell PressureSettingCells{2, 0xC0};
constexpr TPagedCell AdjustSettingCells{2, 0xE2};
constexpr TPagedCell ContentsCells{3, 0x00};
constexpr TPagedCell ProfileCounterCells{3, 0x18};
constexpr TPagedCell UnitModeCells{3, 0x1E};
constexpr TPagedCell PpO2LimitCell{3, 0x2B};
// What the unit system cell holds.
constexpr uint8_t UnitCellImperial = 12, UnitCellMetric = 8;
