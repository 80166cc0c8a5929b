// The graphics dump of the screen to the printer, in the raster method of the printer type, or
// as a picture in the screen's colours for the PDF printer.
#pragma once

#include "graphics/panel.h"
#include "platform/pc/pdf.h"
#include "print/printer.h"
#include "print/printersettings.h"

// The whole dump of the graphics' screen (rows 0 .. GetMaxY() − 24; the rows below are the
// caller's status line), with its progress in the panel that ProgressStart was given.
void PrintScreenDump(TGraphics& graphics, TPrinter& printer, const TPrinterSettings& settings);

// What the profile window calls (its mouse pointer hidden): the progress display in the status
// panel, then the dump. The caller redraws its panel afterwards.
void PrintScreen(TGraphics& graphics, TPrinter& printer, TPanel& statusPanel, const TPrinterSettings& settings);

// The screen rows 0 .. lastRow as the PDF printer shows them: each pixel in the colour the
// screen shows, except that the background (colour 0) is the white of the paper and white
// (colour 15) prints fully inked, as on the other printers.
TPdfPicture ScreenPicture(const TFramebuffer& screen, int lastRow, TPrinter* progress = nullptr);
