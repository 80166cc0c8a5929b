// The memory image: the bytes received from the dive computer. Kind 0xAA is the computer's
// memory, kind 0xC6 a list of dive records whose first word is its own length (the layouts are
// in memorymap.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/memorymap.h"

constexpr size_t QdImageSize = 30720;
constexpr uint16_t MaxRecordsLength = 30719;  // 0x77FF

struct TMemoryImage {
  std::array<uint8_t, QdImageSize> Bytes{};
  uint8_t Kind = 0;
  // Set after a successful download.
  int32_t DownloadDate = 0;
  int32_t DownloadTime = 0;
  uint32_t ComputerClock = 0;

  uint8_t& operator[](size_t i) { return Bytes[i]; }
  uint8_t operator[](size_t i) const { return Bytes[i]; }
  // MemoryImageLength for kind 0xAA, the image's own first word for kind 0xC6.
  uint16_t Length() const;
  // The word at Length - 2; 0 when the length cannot hold one.
  uint16_t ChecksumWord() const;
  // The 16-bit sum of bytes 0..Length - 3, started at MemoryChecksumStart (kind 0xAA) or 0.
  uint16_t ComputeSum() const;
  bool ChecksumMatches() const { return Length() >= 2 && ChecksumWord() == ComputeSum(); }
  // The computer's clock at the download.
  uint32_t ClockOfImage() const;
  // The markers (0xFF) of the profile ring, counted in 8 bits as the receiver counts them.
  uint8_t CountMarkers() const;
};

// Big-endian 32-bit value at offset.
uint32_t ReadBE32(const uint8_t* p);
