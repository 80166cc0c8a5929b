// TLevelBar: a vertical bar meter, filled from the bottom inside its frame.
#pragma once

#include "graphics/panel.h"

class TLevelBar : public TPanel {
 public:
  int16_t FrameColor = 0, LevelColor = 0, BackColor = 0;
  int16_t Level = 0;  // filled height in pixels

  void Init(TGraphics& graphics, int x1, int y1, int x2, int y2, int frameColor, int levelColor, int backColor);
  // r is a fraction; above 1.0 it counts as 1.0.
  void SetLevel(double r);
};
