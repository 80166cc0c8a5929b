// TXorLine: a line drawn and erased by exclusive-or, so it moves without redrawing what lies under it.
#pragma once

#include "graphics/panel.h"

class TXorLine : public TPanel {
 public:
  int16_t LX1 = 0, LY1 = 0, LX2 = 0, LY2 = 0;  // panel-relative end points

  void SetCoords(int x1, int y1, int x2, int y2);
  // Draws the line at the given place in the panel's colour.
  void Show(int x1, int y1, int x2, int y2);
  // Erases the line where it is and draws it at the new place, in the platform's current colour.
  void Move(int x1, int y1, int x2, int y2);

 private:
  void DrawStored();
};
