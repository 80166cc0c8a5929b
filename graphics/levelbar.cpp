/*
 * Draws the meter as two bars that meet at the level, repainting the whole interior at each
 * change.
 */
#include "graphics/levelbar.h"

#include <algorithm>
#include <cmath>

void TLevelBar::Init(TGraphics& graphics, int x1, int y1, int x2, int y2, int frameColor, int levelColor,
                     int backColor) {
  TPanel::Init(graphics, x1, y1, x2, y2);
  FrameColor = static_cast<int16_t>(frameColor);
  LevelColor = static_cast<int16_t>(levelColor);
  BackColor = static_cast<int16_t>(backColor);
  SetColor(backColor);
  Fill();
  SetColor(frameColor);
  Frame();
  Level = 0;
  SetLevel(0);
}

void TLevelBar::SetLevel(double r) {
  r = std::min(r, 1.0);
  int h = static_cast<int>(std::lround((Height - 1) * r));
  SetColor(LevelColor);
  // Bar leaves out its larger row. That spares the bottom frame line at Height here, and makes the
  // background bar below stop just above the level.
  Bar(1, Height, Width - 1, Height - h);
  SetColor(BackColor);
  Bar(1, Height - h, Width - 1, 1);
  Level = static_cast<int16_t>(h);
}
