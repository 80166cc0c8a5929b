/*
 * Copies a stored picture into one bit plane of a band of screen rows, reading it whole before the
 * first byte is drawn.
 */
#include "profile/ui/watermark.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/readfile.h"

namespace {
constexpr int WatermarkRecord = 128;
}

bool DrawWatermarkFile(TFramebuffer& screen, const std::string& path, int top, int bottom) {
  TFileIn file(path);
  if (!file || bottom <= top) return false;
  // Rounding down keeps the last record inside the band; rows it does not reach stay as they were.
  int records = std::min((bottom - top) * TFramebuffer::BytesPerLine / WatermarkRecord, 511);
  std::vector<char> bytes(static_cast<size_t>(records) * WatermarkRecord);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
  const int start = top * TFramebuffer::BytesPerLine;
  for (size_t i = 0; i < bytes.size(); ++i)
    screen.WritePlanes(start + static_cast<int>(i), static_cast<uint8_t>(bytes[i]), 0x01);
  return true;
}
