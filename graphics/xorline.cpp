/*
 * Draws a line in XorPut mode, so a second pass over the same pixels restores them. The stored end
 * points tell Move what to erase, so Show must come before the first Move.
 */
#include "graphics/xorline.h"

void TXorLine::SetCoords(int x1, int y1, int x2, int y2) {
  LX1 = static_cast<int16_t>(x1);
  LY1 = static_cast<int16_t>(y1);
  LX2 = static_cast<int16_t>(x2);
  LY2 = static_cast<int16_t>(y2);
}

void TXorLine::DrawStored() { Graphics->Line(X1 + LX1, Y1 + LY1, X1 + LX2, Y1 + LY2); }

void TXorLine::Show(int x1, int y1, int x2, int y2) {
  SetCoords(x1, y1, x2, y2);
  Graphics->SetWriteMode(XorPut);
  Graphics->SetColor(Color);
  DrawStored();
  Graphics->SetWriteMode(OrPut);
}

void TXorLine::Move(int x1, int y1, int x2, int y2) {
  Graphics->SetWriteMode(XorPut);
  // Must run before SetCoords, which overwrites the old end points.
  DrawStored();
  SetCoords(x1, y1, x2, y2);
  DrawStored();
  Graphics->SetWriteMode(OrPut);
}
