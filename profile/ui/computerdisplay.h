// The imitation of the dive computer's own display for the reading under the profile cursor:
// depth, dive time and maximum depth, and after a model run the no-stop time or the stop with
// its time, the ascent time and the oxygen dose, in the layout of the dive's computer model.
#pragma once

#include <string>

#include "graphics/panel.h"
#include "logbook/dive.h"
#include "profile/samples.h"

struct TComputerDisplayInput {
  const TProfileDive& Profile;
  const TDive& Dive;
  int Cursor = 0;
  bool ModelValid = false;
  bool Imperial = false;
};

// Layouts 0..3 by the model code in the low nibble of ModelFlags.
int DisplayLayout(uint16_t modelFlags);
// Draws the values into the panel (colour 7 with text colour 8 on entry).
void DrawComputerDisplay(TPanel& panel, const TComputerDisplayInput& in);

// A number right-aligned in width characters with the given decimals, as the displays show it.
std::string FormatNumber(double value, int width, int decimals);
