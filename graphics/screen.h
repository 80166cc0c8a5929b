// Graphics start-up and the graphics screens of the programs, on the program's TGraphics.
#pragma once

#include "platform/bgi/graph.h"

// Registers the linked driver and font (a refusal prints its message and ends the program with
// exit code 1), starts graphics in the EGA mode when egaMode is set, else in the VGA mode; after a
// failed start the program goes on in text mode.
void GraphicsInit(TGraphics& graphics, bool egaMode, const TBgiDriver* driver = &EgaVgaDriver,
                  const TBgiFont* font = &TriplexFontData);

// Graphics screens: entering switches into the mode graphics started in, leaving restores the
// text mode. False when the display cannot show graphics; the first time, "Graphics error: " and
// the reason go to standard error.
bool EnterGraphicsScreen(TGraphics& graphics);
void LeaveGraphicsScreen(TGraphics& graphics);
