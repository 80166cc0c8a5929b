#include "platform/pc/inline_picture.h"

#include <algorithm>
#include <array>

#include "platform/pc/framebuffer.h"

namespace {

// The screen pixels [first, last) under picture pixel p of an axis of `picture` pixels over
// `source` screen pixels.
void Block(int source, int picture, int p, int& first, int& last) {
  first = static_cast<int>(static_cast<int64_t>(p) * source / picture);
  last = std::max(static_cast<int>(static_cast<int64_t>(p + 1) * source / picture), first + 1);
}

}  // namespace

TPicturePlace PlacePicture(const TTermCells& cells, int rows, int sourceWidth, int sourceHeight, int maxWidth,
                           int maxHeight) {
  TPicturePlace place;
  place.SourceWidth = sourceWidth;
  place.SourceHeight = sourceHeight;
  place.CellWidth = std::max(cells.CellWidth, 1);
  place.CellHeight = std::max(cells.CellHeight, 1);
  rows = std::clamp(rows, 1, std::max(cells.Rows, 1));
  const int columns = std::max(cells.Columns, 1);
  int areaWidth = columns * place.CellWidth, areaHeight = rows * place.CellHeight;
  if (maxWidth > 0) areaWidth = std::min(areaWidth, maxWidth);
  if (maxHeight > 0) areaHeight = std::min(areaHeight, maxHeight);
  const int scale = std::min(areaWidth / sourceWidth, areaHeight / sourceHeight);
  if (scale >= 1) {
    place.Width = sourceWidth * scale;
    place.Height = sourceHeight * scale;
  } else if (static_cast<int64_t>(areaWidth) * sourceHeight <= static_cast<int64_t>(areaHeight) * sourceWidth) {
    place.Width = areaWidth;
    place.Height = static_cast<int>(static_cast<int64_t>(sourceHeight) * areaWidth / sourceWidth);
  } else {
    place.Height = areaHeight;
    place.Width = static_cast<int>(static_cast<int64_t>(sourceWidth) * areaHeight / sourceHeight);
  }
  place.Width = std::max(place.Width, 1);
  place.Height = std::max(place.Height, 1);
  place.Column = std::max((columns * place.CellWidth - place.Width) / 2 / place.CellWidth, 0);
  place.Row = std::max((rows * place.CellHeight - place.Height) / 2 / place.CellHeight, 0);
  return place;
}

std::vector<uint8_t> PicturePixels(const TFramebuffer& screen, const TPicturePlace& place, TPixelRect rect) {
  std::vector<uint8_t> out(static_cast<size_t>(rect.Width) * rect.Height);
  const int sw = place.SourceWidth, sh = std::min(place.SourceHeight, screen.Height());
  std::vector<int> x0(rect.Width), x1(rect.Width);
  for (int i = 0; i < rect.Width; ++i) Block(sw, place.Width, rect.X + i, x0[i], x1[i]);
  uint8_t* to = out.data();
  for (int j = 0; j < rect.Height; ++j) {
    int y0, y1;
    Block(sh, place.Height, rect.Y + j, y0, y1);
    y0 = std::min(y0, sh - 1);
    for (int i = 0; i < rect.Width; ++i, ++to) {
      if (x1[i] - x0[i] == 1 && y1 - y0 == 1) {
        *to = screen.Row(y0)[x0[i]];
        continue;
      }
      // Several screen pixels under one picture pixel: the colour among them that is rarest in
      // their neighbourhood (the block and one pixel around it) wins, so that a thin line on a
      // plain ground stays.
      std::array<int, 16> around{};
      const int ax0 = std::max(x0[i] - 1, 0), ax1 = std::min(x1[i] + 1, sw);
      const int ay0 = std::max(y0 - 1, 0), ay1 = std::min(y1 + 1, sh);
      for (int y = ay0; y < ay1; ++y)
        for (int x = ax0; x < ax1; ++x) ++around[screen.Row(y)[x] & 15];
      uint8_t best = screen.Row(y0)[x0[i]] & 15;
      for (int y = y0; y < std::min(y1, sh); ++y)
        for (int x = x0[i]; x < x1[i]; ++x) {
          uint8_t c = screen.Row(y)[x] & 15;
          if (around[c] < around[best]) best = c;
        }
      *to = best;
    }
  }
  return out;
}

void PictureToScreen(const TPicturePlace& place, int x, int y, int& screenX, int& screenY) {
  x = std::clamp(x, 0, place.Width - 1);
  y = std::clamp(y, 0, place.Height - 1);
  screenX = static_cast<int>(static_cast<int64_t>(x) * place.SourceWidth / place.Width);
  screenY = static_cast<int>(static_cast<int64_t>(y) * place.SourceHeight / place.Height);
}

void PictureSpan(int source, int picture, int sx, int& first, int& last) {
  if (picture >= source) {
    // Each picture pixel shows one screen pixel: exactly those whose block starts at sx.
    first = static_cast<int>((static_cast<int64_t>(sx) * picture + source - 1) / source);
    last = static_cast<int>((static_cast<int64_t>(sx + 1) * picture + source - 1) / source) - 1;
  } else {
    // A picture pixel looks one screen pixel beyond its block on each side.
    first = static_cast<int>(static_cast<int64_t>(sx - 1) * picture / source) - 1;
    last = static_cast<int>(static_cast<int64_t>(sx + 2) * picture / source) + 1;
  }
  first = std::max(first, 0);
  last = std::min(last, picture - 1);
}
