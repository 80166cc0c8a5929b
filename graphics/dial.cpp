/*
 * Draws a round gauge and moves its needle without redrawing the face. The needle is drawn by
 * exclusive-or, so drawing it a second time at the same angle erases it; Angle remembers where it
 * stands for that purpose.
 */
#include "graphics/dial.h"

#include <algorithm>
#include <cmath>


namespace {
int Round(double v) { return static_cast<int>(std::lround(v)); }
}

void TDial::Init(TGraphics& graphics, int cx, int cy, int r, uint8_t ticks, int rimColor, int needleColor,
                 int faceColor) {
  TPanel::Init(graphics, cx - r, cy - r, cx + r, cy + r);
  CX = static_cast<int16_t>(cx);
  CY = static_cast<int16_t>(cy);
  R = static_cast<int16_t>(r);
  RimColor = static_cast<int16_t>(rimColor);
  NeedleColor = static_cast<int16_t>(needleColor);
  FaceColor = static_cast<int16_t>(faceColor);
  SetColor(faceColor);
  graphics.PieSlice(cx, cy, 0, 360, r);
  TextColor = White;
  Aspect = graphics.GetAspect();
  SetColor(rimColor);
  graphics.Circle(cx, cy, r);
  if (ticks < 1) ticks = 1;
  for (int i = 0; i < ticks; ++i) {
    // The first tick is straight down, since screen y grows downwards, and the others follow
    // clockwise.
    double a = 2 * M_PI * i / ticks + M_PI / 2;
    double c = std::cos(a), s = std::sin(a) * Aspect;
    graphics.Line(cx + Round(r * c), cy + Round(r * s), cx + Round((r - 2) * c), cy + Round((r - 2) * s));
  }
  // This first needle is what SetValue(0) erases before drawing its own; without it the two
  // strokes there would cancel out.
  Angle = 90;
  DrawNeedle(Angle);
  EndNeedle();
  SetValue(0);
}

void TDial::DrawNeedle(int degrees) {
  Graphics->SetLineStyle(SolidLn, 0, ThickWidth);
  Graphics->SetWriteMode(XorPut);
  Graphics->SetColor(NeedleColor);
  double a = degrees * M_PI / 180;
  Graphics->Line(CX + Round(std::cos(a) * (R - 3)), CY + Round(std::sin(a) * (R - 3) * Aspect), CX, CY);
}

void TDial::EndNeedle() {
  Graphics->SetWriteMode(OrPut);
  Graphics->SetLineStyle(SolidLn, 0, NormWidth);
}

void TDial::SetValue(double r) {
  r = std::min(r, 1.0);
  // Zero points down at 90 degrees; 0.25 gives 180, which points left.
  int d = Round(r * 360) + 90;
  DrawNeedle(Angle);
  DrawNeedle(d);
  EndNeedle();
  Angle = static_cast<int16_t>(d);
}

void TDial::HideNeedle() {
  DrawNeedle(Angle);
  EndNeedle();
}
