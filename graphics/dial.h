// TDial: a round instrument with tick marks and a thick needle drawn by exclusive-or.
#pragma once

#include "graphics/panel.h"

class TDial : public TPanel {
 public:
  int16_t CX = 0, CY = 0, R = 0;
  int16_t RimColor = 0, NeedleColor = 0, FaceColor = 0;
  int16_t Angle = 90;   // needle direction in degrees, clockwise on the screen from the right
  double Aspect = 1.0;  // the graphics' aspect: the vertical scale of ticks and needle

  void Init(TGraphics& graphics, int cx, int cy, int r, uint8_t ticks, int rimColor, int needleColor, int faceColor);
  // r is a fraction of a turn from straight down; above 1.0 it counts as 1.0.
  void SetValue(double r);
  // Erases the needle; Angle stays, so the next SetValue draws it afresh.
  void HideNeedle();

 private:
  void DrawNeedle(int degrees);
  void EndNeedle();
};
