// The printer output layer: the one output channel (LPT1, LPT2 or a numbered print file), the
// page set-up of the printer types, the half-page rhythm (two printouts share a sheet; a PDF is a
// document of its own, which starts at the top of its first page and leaves the printer's sheet
// as it was) and the wait-and-retry on device errors. The program creates one TPrinter and hands it to whatever
// prints; its state lasts for the whole run.
//
// A text printout: PrinterReady; per page half PageSetup(false), TextStartSeq, the lines
// (PrintText), NextHalfPage; then ClosePrinter(false).
// A graphics dump (print/screendump.h): OpenPrinter(graphics) with the display of its wait;
// PageSetup(true) and the raster bytes (PrinterWrite); NextHalfPage and ClosePrinter(true), or
// CancelPrintout when the user gave up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "print/printersettings.h"
#include "print/printertypes.h"

class TPrinterChannel;
struct TPdfPicture;

// The outputs of OpenPrinter. The Port setting holds them less one (0 LPT1, 1 LPT2, 2 print file).
enum class TPrinterPort : uint8_t { Lpt1 = 1, Lpt2 = 2, PrintFile = 3 };
// The output of a Port setting; a value that names none is LPT1.
TPrinterPort PrinterPortOf(uint16_t portSetting);

// Where a graphics dump shows that it waits for a printer that takes no data (its status panel);
// the printer layer draws nothing itself.
class TPrintWaitDisplay {
 public:
  virtual ~TPrintWaitDisplay() = default;
  // A write failed; the layer now retries until the printer takes data or Esc is pressed.
  virtual void PrinterNotReady() = 0;
  // The printer took data again, or the user gave up: the progress display starts afresh.
  virtual void PrinterReadyAgain() = 0;
};

// What a message of the printer layer tells: how a printout went, or that it failed.
enum class TPrinterMessage : uint8_t { Information, Error };

// How the printer layer reaches the user (on the screen: print/ui/screenprinterui.h).
class TPrinterUi {
 public:
  virtual ~TPrinterUi() = default;
  // A message for the user to acknowledge.
  virtual void Message(const std::string& text, TPrinterMessage kind) = 0;
  // Whether Esc was pressed; asked while a graphics dump waits for the printer, so it waits a
  // little for input instead of returning at once.
  virtual bool EscPressed() = 0;
};

class TPrinter {
 public:
  explicit TPrinter(TPrinterUi& ui);
  ~TPrinter();

  // When set, every printout goes to this file instead of the port of the settings: the
  // printouts of qdlog. It is a print file the user named (written through the safe save, through
  // a link at its name); "-" is standard output as the program has it.
  std::string OutputPath;

  // The names of the printer types in table order, for the print options dialog.
  static const std::vector<std::string>& PrinterNames();
  // The print file name of a type and number: "HP Las 1.PRN", "Epson  3.PRN", "PDF 1.PDF".
  static std::string PrintFileName(const TPrinterType& type, unsigned number);
  // The name of a new PDF print file: the number after the highest PDF print file present in
  // the working directory ("PDF 1.PDF" in a folder without one). The *.PRN files are numbered
  // by the run's counter and deleted at the next start; PDFs are documents the user keeps.
  static std::string NextPdfFileName();

  // At start-up: restarts the file counter and deletes the print files that an earlier run left
  // (only the names this layer gives its *.PRN files).
  void PrinterInit();
  // After OK in the print options dialog: later *.PRN print files start again at number 1.
  void PrintOptionsAccepted() { PrnFileCounter = 1; }

  // Starts a printout: opens the output and probes it with one CR. In a graphics dump, a write
  // that fails waits for the printer in waitDisplay (none: the dump is abandoned at once).
  bool OpenPrinter(TPrinterPort port, bool graphics, const TPrinterSettings& settings,
                   TPrintWaitDisplay* waitDisplay = nullptr);
  // OpenPrinter for a text printout; tells the user when the output is not ready.
  bool PrinterReady(const TPrinterSettings& settings);
  // Set-up and raster bytes. In a graphics dump a failed write waits (PrinterNotReady of the wait
  // display) until the device takes a CR again or the user presses Esc (Aborted). In a text
  // printout there is no panel to wait in: the printout is abandoned (Aborted) and the user
  // told when the printer is closed.
  void PrinterWrite(const std::string& bytes);
  // The lines of a text printout; false (and Aborted) once a write has failed.
  bool PrintText(const std::string& bytes);
  void PageSetup(bool graphics, const TPrinterSettings& settings);
  void NextHalfPage();
  // Ends the printout. A text printout tells the user what became of it: the reason when it
  // failed, the file's name when it went to a print file. False when it failed.
  bool ClosePrinter(bool graphics, const TPrinterSettings& settings);
  // Ends a graphics dump that the user cancelled: the output is closed without its end and page
  // eject, and the half page and the file number stay (the next dump's file takes the number).
  void CancelPrintout();
  // The form feed command: FF to the output, and the next printout starts a new sheet.
  void FormFeed(const TPrinterSettings& settings);

  // The screen image of a graphics dump, for a printer that takes pictures (PDF), at the print
  // position.
  void PrintImage(const TPdfPicture& picture);

  // Tells the user, as the layer's own messages do.
  void Message(const std::string& text, TPrinterMessage kind) { Ui.Message(text, kind); }

  // Whether the next printout on the printer starts a new sheet (the upper half).
  bool FreshSheet() const { return FreshPage; }
  // Whether the printout was given up: cancelled by the user, or a text printout's write failed.
  bool Aborted() const { return PrintAbort; }
  // The reason of the last failure of the output ("" when there was none or none is known).
  const std::string& LastError() const { return PrinterError; }
  // The print file the last finished printout went to ("" for a port).
  const std::string& PrintedFile() const { return WrittenFile; }

 private:
  bool WriteOutput(const std::string& bytes);
  bool CloseOutput();

  TPrinterUi& Ui;
  bool FreshPage = true;        // the next printout starts a new sheet (upper half)
  bool PdfDocument = false;     // the open printout is a PDF document: FreshPage is its own
  bool PrinterFreshPage = true; // FreshPage of the printer's sheet meanwhile
  uint8_t PrnFileCounter = 1;   // number of the next *.PRN print file; wraps from 255 to 0
  bool PrintAbort = false;      // the user cancelled, or a text printout could not be written
  std::string PrinterError;     // the reason of the last failure of the output
  std::string WrittenFile;      // the print file the last finished printout went to
  std::unique_ptr<TPrinterChannel> Output;
  std::string OutputFile;  // the print file of the open output, "" for a port
  std::string OutputName;  // the file, device or command of the open output, for messages
  bool GraphicsOutput = false;
  TPrintWaitDisplay* WaitDisplay = nullptr;  // of the open graphics dump
};
