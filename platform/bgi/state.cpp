/*
 * Sets the drawing state that every successful mode switch starts from, and fills horizontal runs
 * directly in the framebuffer's rows.
 */
#include "platform/bgi/state.h"

#include <algorithm>

void TGraphics::ResetDefaults() {
  View = {0, 0, TFramebuffer::Width - 1, Fb.Height() - 1, true};
  Colour = GetMaxColor();
  BkColour = 0;
  FillPattern = SolidFill;
  FillColour = GetMaxColor();
  LineStyle = SolidLn;
  LinePattern = 0xFFFF;
  Thickness = NormWidth;
  WriteMode = CopyPut;
  PenX = PenY = 0;
  Font = DefaultFont;
  Direction = HorizDir;
  Size = 1;
  HJustify = LeftText;
  VJustify = TopText;
}

// A horizontal run of pixels in one colour at viewport coordinates, clipped (copy mode).
void TGraphics::FillSpan(int x1, int x2, int y, int colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (View.Clip) {
    if (y < 0 || y > View.Y2 - View.Y1) return;
    // In a viewport at columns 100 to 109, a run from -5 to 20 shrinks to 0 to 9.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, View.X2 - View.X1);
  }
  x1 += View.X1;
  x2 += View.X1;
  y += View.Y1;
  if (y < 0 || y >= Fb.Height()) return;
  // Without viewport clipping the run can still leave the screen, so it is limited again in screen
  // coordinates before the row is written.
  x1 = std::max(x1, 0);
  x2 = std::min(x2, TFramebuffer::Width - 1);
  if (x2 < x1) return;
  uint8_t* row = Fb.Row(y);
  std::fill(row + x1, row + x2 + 1, static_cast<uint8_t>(colour & 15));
}
