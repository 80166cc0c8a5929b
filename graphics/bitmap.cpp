/*
 * Shows a 4-bit BMP on a framebuffer. Select switches the video mode and fills Mode, whose width
 * and height then bound the pictures that Show accepts. Show runs its checks first, so a refused
 * file changes neither pixels nor palette; after them it loads the DAC from the file's colour
 * table and copies the rows from the bottom of the picture up. A file that ends early still counts
 * as shown, with fewer pixels.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/readfile.h"

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool TBitmapScreen::Select(uint8_t mode) {
  Fb.SetVideoMode(mode);
  // The framebuffer has already switched when this fails, while Mode keeps its former values.
  if (Fb.VideoMode() != mode || mode != TFramebuffer::VgaHiMode) return false;
  Mode = {16, TFramebuffer::Width, 480, TFramebuffer::BytesPerLine};
  return true;
}

int TBitmapScreen::Show(const std::string& fileName) {
  TFileIn in(DataFilePath(fileName));
  if (!in) return bmCannotOpen;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0);

  // Missing header bytes read as 0, which the checks then refuse.
  uint8_t header[54] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  in.clear();
  if (Le16(header) != 0x4D42) return bmNotBitmap;
  if (Le32(header + 30) != 0) return bmCompressed;
  int bits = header[28];
  if (bits != 4) return bmBadDepth;
  // Width and height as unsigned numbers: a negative (top-down) height is as unusable as a huge one.
  uint32_t width = Le32(header + 18), height = Le32(header + 22);
  if (width > static_cast<uint32_t>(Mode.Width) || height > static_cast<uint32_t>(Mode.Height))
    return bmTooLarge;
  const uint32_t offset = Le32(header + 10);
  const std::streamoff pixelBytes = length > static_cast<std::streamoff>(offset) ? length - offset : 0;
  // The stride comes from the bytes present, not the width: 76800 bytes for 480 rows give 160.
  const std::streamoff stride = height ? pixelBytes / height : 0;

  uint8_t palette[16 * 4] = {};
  in.seekg(14 + static_cast<std::streamoff>(Le32(header + 14)));
  in.read(reinterpret_cast<char*>(palette), sizeof palette);
  in.clear();

  for (int i = 0; i < 16; ++i) Fb.SetPaletteRegister(i, static_cast<uint8_t>(i));
  for (int i = 0; i < 16; ++i)
    Fb.SetDac(i, {static_cast<uint8_t>(palette[4 * i + 2] / 4), static_cast<uint8_t>(palette[4 * i + 1] / 4),
                  static_cast<uint8_t>(palette[4 * i] / 4)});

  // Each row is read up to what the picture needs and never past the end of the file.
  const size_t used = std::min<std::streamoff>(stride, width / 2);
  std::vector<uint8_t> row(used);
  for (uint32_t r = 0; r < height && used > 0; ++r) {
    in.seekg(static_cast<std::streamoff>(offset) + r * stride);
    in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(used));
    size_t got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    // A short read sets failbit, and the next seekg would fail with it still set.
    in.clear();
    // The file's first row is the lowest: with height 480, r = 0 gives y = 479.
    int y = static_cast<int>(height - 1 - r);
    if (y >= Fb.Height()) continue;
    uint8_t* screen = Fb.Row(y);
    for (size_t p = 0; p < got; ++p) {
      uint8_t left = row[p] >> 4, right = row[p] & 0x0F;
      if (left) screen[2 * p] = left;
      if (right) screen[2 * p + 1] = right;
    }
  }
  Fb.Touch();
  return bmShown;
}
