// The library's state and the pixel operations that all drawing goes through.
#pragma once

#include <cstdint>

#include "platform/bgi/graph.h"
#include "platform/pc/framebuffer.h"

struct TGraphState {
  bool Initialised = false;
  bool DriverRegistered = false;
  bool FontRegistered = false;
  int Result = grOk;
  int Driver = VGA;
  int Mode = VGAHi;
  uint8_t CrtMode = TFramebuffer::TextMode;
  TViewPort View{0, 0, 639, 479, true};
  int Colour = 15;
  int BkColour = 0;
  int FillPattern = SolidFill;
  int FillColour = 15;
  uint8_t UserPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int LineStyle = SolidLn;
  uint16_t LinePattern = 0xFFFF;
  int Thickness = NormWidth;
  int WriteMode = CopyPut;
  int PenX = 0, PenY = 0;
  int Font = DefaultFont, Direction = HorizDir, Size = 1;
  int HJustify = LeftText, VJustify = TopText;
};

TGraphState& Graph();
// Puts the drawing defaults back (colours, styles, viewport, pen, text), as a mode switch does.
void ResetGraphDefaults();

// One pixel at viewport coordinates, clipped, combined with the screen by the write mode.
inline void PlotPixel(int x, int y, int colour, int mode) {
  TGraphState& g = Graph();
  if (g.View.Clip && (x < 0 || y < 0 || x > g.View.X2 - g.View.X1 || y > g.View.Y2 - g.View.Y1)) return;
  x += g.View.X1;
  y += g.View.Y1;
  TFramebuffer& fb = Framebuffer();
  if (!fb.Inside(x, y)) return;
  uint8_t& p = fb.Row(y)[x];
  uint8_t c = static_cast<uint8_t>(colour & 15);
  switch (mode) {
    case XorPut: p ^= c; break;
    case OrPut: p |= c; break;
    case AndPut: p &= c; break;
    case NotPut: p = static_cast<uint8_t>(~c & 15); break;
    default: p = c; break;
  }
}

// A horizontal run of pixels in one colour at viewport coordinates, clipped (copy mode).
void FillSpan(int x1, int x2, int y, int colour);
// The pattern bit of the current fill style at screen position (x, y).
bool FillBit(int x, int y);
