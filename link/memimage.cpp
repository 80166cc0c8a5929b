/*
 * Reads the numbers that an image carries about itself, with Kind choosing where they lie and how
 * the sum starts.
 */
#include "link/memimage.h"

uint32_t ReadBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint16_t TMemoryImage::Length() const {
  if (Kind == KindRecords) return static_cast<uint16_t>(Bytes[RecordsLengthOffset] | (Bytes[RecordsLengthOffset + 1] << 8));
  return MemoryImageLength;
}

uint16_t TMemoryImage::ChecksumWord() const {
  size_t length = Length();
  // A record list states its own length, which can exceed the 30720 bytes held.
  if (length < 2 || length > Bytes.size()) return 0;
  return static_cast<uint16_t>(Bytes[length - 2] | (Bytes[length - 1] << 8));
}

uint16_t TMemoryImage::ComputeSum() const {
  uint16_t sum = Kind == KindRecords ? 0 : MemoryChecksumStart;
  size_t length = Length();
  if (length > Bytes.size()) length = Bytes.size();
  // Stops before the checksum word: of 2046 bytes, 2043 is the last one added. The test adds 2 to
  // i because length - 2 would wrap for a length below 2.
  for (size_t i = 0; i + 2 < length; ++i) sum = static_cast<uint16_t>(sum + Bytes[i]);
  return sum;
}

uint32_t TMemoryImage::ClockOfImage() const {
  return ReadBE32(&Bytes[Kind == KindRecords ? RecordsClockOffset : ClockAddress]);
}

uint8_t TMemoryImage::CountMarkers() const {
  uint8_t count = 0;
  for (size_t i = 0; i < ProfileRingSize; ++i)
    if (Bytes[i] == 0xFF) ++count;
  return count;
}
