#include "print/printer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "logbook/langstrings.h"
#include "platform/pc/display.h"
#include "platform/pc/keys.h"
#include "platform/pc/lpt.h"
#include "platform/rtl/dosfiles.h"
#include "platform/tv/msgbox.h"
#include "resources/lang/qd/texts.h"

bool FreshPage = true;
uint8_t PrnFileCounter = 1;
bool PrintAbort = false;
TPrintProgress Progress;
std::string PrinterError;

std::function<void(const std::string&, uint16_t)> PrinterMessage = [](const std::string& text, uint16_t options) {
  MessageBox(text, options);
};

std::function<bool()> PrinterEscPressed = [] {
  // Sleeps until input arrives or a moment has passed, so the retry loop does not spin.
  WaitForDisplayInput(200);
  TDisplayEvent event;
  bool esc = false;
  while (CurrentDisplay().NextEvent(event))
    if (event.Kind == deKey && event.KeyCode == kbEsc) esc = true;
  return esc;
};

namespace {

std::unique_ptr<TPrinterChannel> Output;
bool GraphicsOutput = false;
const std::string Esc = "\x1b";

bool WriteOutput(const std::string& bytes) {
  if (!Output) return false;
  if (Output->Write(bytes.data(), bytes.size())) return true;
  PrinterError = Output->Error;
  return false;
}

// A PCL margin: at least 1, sent with at most its first two digits.
std::string PclNumber(int base, int offset) {
  return std::to_string(std::max(1, base + offset)).substr(0, 2);
}

char EpsonByte(int base, int offset) { return static_cast<char>(std::max(1, base + offset) % 256); }

}  // namespace

const std::vector<std::string>& PrinterNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TPrinterType& t : PrinterTypes) n.push_back(t.Name);
    return n;
  }();
  return names;
}

void PrinterInit() {
  PrinterNames();
  PrnFileCounter = 1;
  for (const TDirEntry& entry : ListDirectory(CurrentDirectory(), "*.PRN"))
    if (!entry.IsDirectory) DeleteFile(entry.Name);
}

void PrintOptionsAccepted() { PrnFileCounter = 1; }

std::string PrintFileName(const TPrinterType& type, uint8_t counter) {
  char number[8];
  std::snprintf(number, sizeof number, "%2u", static_cast<unsigned>(counter));
  return type.Name.substr(0, 6) + number + ".PRN";
}

bool OpenPrinter(int port, bool graphics, const TPrinterSettings& settings) {
  Output.reset();
  GraphicsOutput = graphics;
  PrinterError.clear();
  std::string error;
  if (port == 3)
    Output = CreatePrintFile(PrintFileName(PrinterTypeOf(settings.PrinterType), PrnFileCounter), error);
  else
    Output = OpenLpt(port == 2 ? 2 : 1, error);
  if (!Output) {
    PrinterError = error;
    return false;
  }
  // The readiness probe.
  if (!WriteOutput("\r")) {
    Output->Close();
    Output.reset();
    return false;
  }
  return true;
}

bool PrinterReady(const TPrinterSettings& settings) {
  PrintAbort = false;
  if (OpenPrinter(settings.Port + 1, false, settings)) return true;
  PrinterMessage("\r\x03" + GetStr(StrPrinterNotReady), mfInformation | mfOKButton);
  return false;
}

void PrinterWrite(const std::string& bytes) {
  if (PrintAbort || WriteOutput(bytes)) return;
  if (!GraphicsOutput || !Progress.HasPanel) {
    PrintAbort = true;
    return;
  }
  TPanel& panel = Progress.Panel;
  panel.FillInterior();
  panel.Text(6, 6, GetStr(StrPrinterNotReady));
  do {
    if (PrinterEscPressed()) PrintAbort = true;
  } while (!WriteOutput("\r") && !PrintAbort);
  ProgressStart(panel, Progress);
}

bool PrintText(const std::string& bytes) {
  if (PrintAbort) return false;
  if (WriteOutput(bytes)) return true;
  PrintAbort = true;
  return false;
}

void PageSetup(bool graphics, const TPrinterSettings& settings) {
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  bool a4 = settings.PaperFormat == 0;
  if (type.IsPcl()) {
    if (FreshPage) {
      PrinterWrite(type.ResetSeq);
      PrinterWrite(Esc + (a4 ? "&l26A" : "&l2A") + Esc + "&l6D");
    }
    int top = a4 ? (graphics ? 6 : 5) : (graphics ? 4 : 3);
    int left = a4 ? (graphics ? 8 : 5) : (graphics ? 9 : 6);
    std::string margins = Esc + "&l" + PclNumber(top, settings.VerticalOffset) + "E" + Esc + "&l61F" + Esc + "&a" +
                          PclNumber(left, settings.HorizontalOffset) + "L";
    if (!graphics) margins += "\r";
    PrinterWrite(margins);
    if (type.Kind == pkHpLaser)
      PrinterWrite(Esc + "(10U" + Esc + "(s10H" + Esc + "(s12V" + Esc + "(s3T");
    else
      PrinterWrite(Esc + "(10U" + Esc + "&k5W" + Esc + "(s10H" + Esc + "(s12V" + Esc + "(s3T");
    PrinterWrite(Esc + "&a0R");
  } else {
    if (FreshPage) PrinterWrite(type.ResetSeq);
    PrinterWrite(Esc + "O");
    if (FreshPage) {
      int first = a4 ? 4 : 2, second = a4 ? 34 : 32;
      PrinterWrite(Esc + "B" + EpsonByte(first, settings.VerticalOffset) + EpsonByte(second, settings.VerticalOffset) +
                   std::string(1, '\0') + "\x0b");
    }
    int left = a4 ? (graphics ? 14 : 6) : (graphics ? 15 : 7);
    PrinterWrite(Esc + "l" + EpsonByte(left, settings.HorizontalOffset));
  }
  if (!FreshPage) PrinterWrite(type.SecondHalfSeq);
}

void NextHalfPage() {
  FreshPage = !FreshPage;
  if (FreshPage) PrinterWrite("\f");
}

void ClosePrinter(bool graphics, const TPrinterSettings& settings) {
  if (Output) Output->Close();  // a close error is ignored
  Output.reset();
  if (settings.Port == 2) ++PrnFileCounter;
  if (!graphics && PrintAbort) PrinterMessage("\r\x03" + GetStr(StrPrinterNotReady), mfInformation | mfOKButton);
}

void FormFeed(const TPrinterSettings& settings) {
  if (OpenPrinter(settings.Port + 1, false, settings)) {
    WriteOutput("\f");
    Output->Close();
    Output.reset();
  }
  FreshPage = true;
}

void ProgressStart(const TPanel& panel, TPrintProgress& progress) {
  progress.Shown.clear();
  progress.Panel = panel;
  progress.HasPanel = true;
  progress.Panel.Text(7, 6, GetStr(StrPrinting));
}

void ProgressShow(int i, int n, TPrintProgress& progress) {
  int percent = n > 0 ? static_cast<int>(static_cast<double>(i) / n * 100) : 100;
  char text[16];
  std::snprintf(text, sizeof text, "%3d", percent);
  if (progress.Shown == text) return;
  progress.Panel.Text(103, 6, text);
  progress.Shown = text;
}
