// Get and put image in the 16-colour image format.
#include <algorithm>

#include "platform/bgi/state.h"

namespace {
// Rounds up to whole bytes: width 8 takes 1 byte, width 13 takes 2.
int RowBytes(int width) { return (width + 7) / 8; }
}

// Corners are inclusive and may come in either order.
unsigned TGraphics::ImageSize(int x1, int y1, int x2, int y2) {
  int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  return 6u + 4u * static_cast<unsigned>(RowBytes(w)) * static_cast<unsigned>(h);
}

void TGraphics::GetImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image) const {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1, rb = RowBytes(w);
  image.assign(ImageSize(x1, y1, x2, y2), 0);
  // Header words are stored low byte first; the third keeps the zeros from assign.
  image[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  image[1] = static_cast<uint8_t>((w - 1) >> 8);
  image[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  image[3] = static_cast<uint8_t>((h - 1) >> 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int p = GetPixel(x1 + x, y1 + y);
      // In an image 13 wide (2 bytes per plane row), plane 2 of pixel (9, 1) is mask 0x40 in byte
      // 6 + (1 × 4 + 2) × 2 + 1 = 19.
      for (int plane = 0; plane < 4; ++plane)
        if (p & (1 << plane)) image[6 + (y * 4 + plane) * rb + x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
}

bool TGraphics::PutImage(int x, int y, const uint8_t* image, size_t size, int mode) {
  if (!image || size < 6) return false;
  int w = (image[0] | image[1] << 8) + 1, h = (image[2] | image[3] << 8) + 1, rb = RowBytes(w);
  // Checked before anything is drawn, so a short buffer leaves the screen untouched. The size_t
  // cast keeps the product of the largest header sizes from overflowing int.
  if (size < 6 + 4 * static_cast<size_t>(rb) * h) return false;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      int p = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (image[6 + (row * 4 + plane) * rb + col / 8] & (0x80 >> (col & 7))) p |= 1 << plane;
      PlotPixel(x + col, y + row, p, mode);
    }
  Fb.Touch();
  return true;
}
