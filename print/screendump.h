// The graphics dump of the screen to the printer, in the raster method of the printer type.
#pragma once

#include "graphics/panel.h"
#include "print/printersettings.h"

// The whole dump of the current graphics screen (rows 0 .. MaxY − 24; the rows below are the
// caller's status line), with its progress in the panel that ProgressStart was given.
void PrintScreenDump(const TPrinterSettings& settings);

// What the profile window calls (its mouse pointer hidden): the progress display in the status
// panel, then the dump. The caller redraws its panel afterwards.
void PrintScreen(TPanel& statusPanel, const TPrinterSettings& settings);
