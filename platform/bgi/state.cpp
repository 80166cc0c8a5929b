#include "platform/bgi/state.h"

#include <algorithm>

TGraphState& Graph() {
  static TGraphState state;
  return state;
}

void ResetGraphDefaults() {
  TGraphState& g = Graph();
  g.View = {0, 0, TFramebuffer::Width - 1, Framebuffer().Height() - 1, true};
  g.Colour = GetMaxColor();
  g.BkColour = 0;
  g.FillPattern = SolidFill;
  g.FillColour = GetMaxColor();
  g.LineStyle = SolidLn;
  g.LinePattern = 0xFFFF;
  g.Thickness = NormWidth;
  g.WriteMode = CopyPut;
  g.PenX = g.PenY = 0;
  g.Font = DefaultFont;
  g.Direction = HorizDir;
  g.Size = 1;
  g.HJustify = LeftText;
  g.VJustify = TopText;
}

void FillSpan(int x1, int x2, int y, int colour) {
  TGraphState& g = Graph();
  if (x2 < x1) std::swap(x1, x2);
  if (g.View.Clip) {
    if (y < 0 || y > g.View.Y2 - g.View.Y1) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, g.View.X2 - g.View.X1);
  }
  x1 += g.View.X1;
  x2 += g.View.X1;
  y += g.View.Y1;
  TFramebuffer& fb = Framebuffer();
  if (y < 0 || y >= fb.Height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, TFramebuffer::Width - 1);
  if (x2 < x1) return;
  uint8_t* row = fb.Row(y);
  std::fill(row + x1, row + x2 + 1, static_cast<uint8_t>(colour & 15));
}
