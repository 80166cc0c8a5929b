#include "link/dumpfile.h"

#include <cstdio>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"

std::string DumpFileName(const TMemoryImage& image) {
  char name[32];
  const size_t clock = ClockAddress;
  std::snprintf(name, sizeof name, "%02X%02X%02X%02X.%u", image[clock], image[clock + 1], image[clock + 2],
                image[clock + 3], static_cast<unsigned>(image[SerialNumberAddress + 2]));
  return name;
}

TResult<> WriteDumpFile(const TMemoryImage& image) {
  // The image is written as corrected by the download (surplus profile markers cleared, the
  // profile counter raised), so its checksum is that of the bytes written: the dump reads back.
  TMemoryImage dump = image;
  uint16_t sum = dump.ComputeSum();
  dump[ChecksumAddress] = static_cast<uint8_t>(sum & 0xFF);
  dump[ChecksumAddress + 1] = static_cast<uint8_t>(sum >> 8);
  // 16 records of 128 bytes: the image and the two buffer bytes after it.
  return SaveFileSafely(DumpFileName(image), 128, [&](TStream& s) {
    for (size_t record = 0; record < DumpFileSize / 128; ++record) s.Write(&dump.Bytes[record * 128], 128);
  });
}

TResult<TMemoryImage> ReadDumpFile(const std::string& path) {
  TBufStream s(HostPath(path), stOpenRead, DumpFileSize);
  if (!s.Ok()) return Failure(s.ErrorMessage());
  long size = s.GetSize();
  if (size != static_cast<long>(DumpFileSize))
    return Failure("not a memory dump: " + std::to_string(size) + " bytes where a dump has " +
                   std::to_string(DumpFileSize));
  TMemoryImage image;
  s.Read(image.Bytes.data(), DumpFileSize);
  if (!s.Ok()) return Failure(s.ErrorMessage());
  image.Kind = KindMemory;
  return image;
}
