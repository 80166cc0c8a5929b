// The graphics dump of the screen to the printer, in the raster method of the printer type, or
// as a picture in the screen's colours for the PDF printer, with its progress in the caller's
// status panel.
#pragma once

#include <string>

#include "graphics/panel.h"
#include "platform/pc/pdf.h"
#include "print/printer.h"
#include "print/printersettings.h"

// The progress display of a graphics dump: a copy of the caller's status panel and the percentage
// last drawn in it. It also shows the printer layer's wait for a printer that takes no data.
struct TPrintProgress : TPrintWaitDisplay {
  std::string Shown;  // the last percentage text drawn
  TPanel Panel;

  void PrinterNotReady() override;
  void PrinterReadyAgain() override;
};

// Starts the display in a copy of the panel: the printing label, and no percentage yet. Each of
// these three shows what it draws at once.
void ProgressStart(TPrintProgress& progress, const TPanel& panel);
// The percentage i of n, drawn only when its text changes.
void ProgressShow(TPrintProgress& progress, int i, int n);
// A line of text in the panel, in place of the progress.
void PanelMessage(TPrintProgress& progress, const std::string& text);

// The whole dump of the graphics' screen (rows 0 .. GetMaxY() − 24; the rows below are the
// caller's status line), with its progress in the display that ProgressStart started.
void PrintScreenDump(TGraphics& graphics, TPrinter& printer, TPrintProgress& progress,
                     const TPrinterSettings& settings);

// What the profile window calls (its mouse pointer hidden): the progress display in the status
// panel, then the dump. The caller redraws its panel afterwards.
void PrintScreen(TGraphics& graphics, TPrinter& printer, TPanel& statusPanel, const TPrinterSettings& settings);

// The screen rows 0 .. lastRow as the PDF printer shows them: each pixel in the colour the
// screen shows, except that the background (colour 0) is the white of the paper and white
// (colour 15) prints fully inked, as on the other printers.
TPdfPicture ScreenPicture(const TFramebuffer& screen, int lastRow, TPrintProgress* progress = nullptr);
