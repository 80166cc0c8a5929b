// The pixel operations that all of the library's drawing goes through.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/bgi/graph.h"

// One pixel at viewport coordinates, clipped, combined with the screen by the write mode.
inline void TGraphics::PlotPixel(int x, int y, int colour, int mode) {
  if (View.Clip && (x < 0 || y < 0 || x > View.X2 - View.X1 || y > View.Y2 - View.Y1)) return;
  x += View.X1;
  y += View.Y1;
  if (!Fb.Inside(x, y)) return;
  uint8_t& p = Fb.Row(y)[x];
  uint8_t c = static_cast<uint8_t>(colour & 15);
  switch (mode) {
    case XorPut: p ^= c; break;
    case OrPut: p |= c; break;
    case AndPut: p &= c; break;
    case NotPut: p = static_cast<uint8_t>(~c & 15); break;
    default: p = c; break;
  }
}

// Calls point(x, y) for each point of the line from (x1, y1) to (x2, y2), from the first end to
// the second, one point per step along the major axis.
template <class TPoint>
void WalkLine(int x1, int y1, int x2, int y2, TPoint point) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  for (;;) {
    point(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x1 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y1 += sy;
    }
  }
}
