// The pixel operations that all of the library's drawing goes through.
#pragma once

#include <cstdint>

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
