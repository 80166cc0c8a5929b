// The printer output layer: the one output channel (LPT1, LPT2 or a numbered print file), the
// page set-up of the four printer types, the half-page rhythm (two printouts share a sheet) and
// the wait-and-retry on device errors.
//
// A text printout: PrinterReady; per page half PageSetup(false), TextStartSeq, the lines
// (PrintText), NextHalfPage; then ClosePrinter(false).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/panel.h"
#include "print/printersettings.h"
#include "print/printertypes.h"

// Run-time state of the layer (nothing is printed concurrently).
extern bool FreshPage;           // the next printout starts a new sheet (upper half)
extern uint8_t PrnFileCounter;   // number of the next print file; wraps from 255 to 0
extern bool PrintAbort;          // the user cancelled, or a text printout could not be written

// The progress display of a graphics dump.
struct TPrintProgress {
  std::string Shown;  // the last percentage text drawn
  TPanel Panel;
  bool HasPanel = false;
};
extern TPrintProgress Progress;

// The names of the printer types in table order, for the print options dialog.
const std::vector<std::string>& PrinterNames();

// At start-up: builds the name list, restarts the file counter and deletes every *.PRN file of
// the current directory.
void PrinterInit();
// After OK in the print options dialog: later print files start again at number 1.
void PrintOptionsAccepted();

// The print file name of a type and number: "HP Las 1.PRN", "Epson  3.PRN".
std::string PrintFileName(const TPrinterType& type, uint8_t counter);

// Opens the output (port 1 LPT1, 2 LPT2, 3 print file) and probes it with one CR.
bool OpenPrinter(int port, bool graphics, const TPrinterSettings& settings);
// OpenPrinter for a text printout; tells the user when the output is not ready.
bool PrinterReady(const TPrinterSettings& settings);
// Set-up and raster bytes. In a graphics dump a failed write waits (string 194 in the status
// panel) until the device takes a CR again or the user presses Esc (PrintAbort). In a text
// printout there is no panel to wait in: the printout is abandoned (PrintAbort) and the user
// told when the printer is closed.
void PrinterWrite(const std::string& bytes);
// The lines of a text printout; false (and PrintAbort) once a write has failed.
bool PrintText(const std::string& bytes);
void PageSetup(bool graphics, const TPrinterSettings& settings);
void NextHalfPage();
void ClosePrinter(bool graphics, const TPrinterSettings& settings);
// The form feed command: FF to the output, and the next printout starts a new sheet.
void FormFeed(const TPrinterSettings& settings);

// Graphics dump progress (the panel is copied).
void ProgressStart(const TPanel& panel, TPrintProgress& progress);
void ProgressShow(int i, int n, TPrintProgress& progress);

// How the layer tells the user (a message box; tests replace it).
extern std::function<void(const std::string& text, uint16_t options)> PrinterMessage;
// Whether Esc was pressed, asked while a graphics dump waits for the printer (waits a little
// for input; tests replace it).
extern std::function<bool()> PrinterEscPressed;
// The reason of the last failure of the output (for messages and tests).
extern std::string PrinterError;
