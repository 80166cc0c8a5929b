#include "print/printer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "language/langstrings.h"
#include "platform/pc/lpt.h"
#include "platform/rtl/dosfiles.h"
#include "print/pdfprinter.h"
#include "resources/lang/qd/texts.h"

namespace {

const std::string Esc = "\x1b";

// A PCL margin: at least 1, sent with at most its first two digits.
std::string PclNumber(int base, int offset) {
  // With base 5, an offset of -7 gives "1", and an offset of 120 gives 125, cut to "12".
  return std::to_string(std::max(1, base + offset)).substr(0, 2);
}

// One raw byte, raised to at least 1 and then wrapped at 256: base 4 with offset 260 makes 264 and
// is sent as 8.
char EpsonByte(int base, int offset) { return static_cast<char>(std::max(1, base + offset) % 256); }

std::string NotReadyText() { return "\r\x03" + GetStr(StrPrinterNotReady); }

}  // namespace

TPrinterPort PrinterPortOf(uint16_t portSetting) {
  return portSetting == 1 ? TPrinterPort::Lpt2 : portSetting == 2 ? TPrinterPort::PrintFile : TPrinterPort::Lpt1;
}

TPrinter::TPrinter(TPrinterUi& ui) : Ui(ui) {}
TPrinter::~TPrinter() = default;

const std::vector<std::string>& TPrinter::PrinterNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TPrinterType& t : PrinterTypes) n.push_back(t.Name);
    return n;
  }();
  return names;
}

std::string TPrinter::PrintFileName(const TPrinterType& type, unsigned number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%2u", number);
  return type.Name.substr(0, 6) + digits + (type.Kind == pkPdf ? ".PDF" : ".PRN");
}

std::string TPrinter::NextPdfFileName() {
  const std::string& prefix = PrinterTypes[4].Name;  // "PDF"
  unsigned long highest = 0;
  std::error_code error;
  // Every name counts (a link, dangling or not, a folder), in any case: none is ever replaced.
  // The increment that reports instead of throwing: a folder that fails half-way is read so far.
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() < prefix.size() + 5 || !WildcardMatch(prefix + "*.PDF", name)) continue;
    std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    number.erase(0, number.find_first_not_of(' '));
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, std::stoul(number));
  }
  return PrintFileName(PrinterTypes[4], static_cast<unsigned>(highest + 1));
}

void TPrinter::PrinterInit() {
  PrnFileCounter = 1;
  // Only the names this layer gives its print files: other *.PRN files of the user's folder
  // are not ours to delete. PDF files are documents the user keeps; they stay.
  for (const TDirEntry& entry : ListDirectory(CurrentDirectory(), "*.PRN")) {
    if (entry.IsDirectory) continue;
    for (const TPrinterType& type : PrinterTypes) {
      if (type.Kind == pkPdf || entry.Name.rfind(type.Name.substr(0, 6), 0) != 0) continue;
      // The counter goes into the name as one byte, so 0 to 255 cover every name PrintFileName can
      // make for this type.
      for (int n = 0; n <= 255; ++n)
        if (entry.Name == PrintFileName(type, static_cast<uint8_t>(n))) DeleteFile(entry.Name);
    }
  }
}

// Notes the reason of a failed write but leaves PrintAbort alone, as the callers differ: some give
// up, PrinterWrite may retry.
bool TPrinter::WriteOutput(const std::string& bytes) {
  if (!Output) return false;
  if (Output->Write(bytes.data(), bytes.size())) return true;
  PrinterError = OutputName + ": " + Output->Error;
  return false;
}

bool TPrinter::OpenPrinter(TPrinterPort port, bool graphics, const TPrinterSettings& settings,
                           TPrintWaitDisplay* waitDisplay) {
  Output.reset();
  OutputFile.clear();
  WrittenFile.clear();
  GraphicsOutput = graphics;
  WaitDisplay = waitDisplay;
  PrintAbort = false;
  PrinterError.clear();
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  std::string error;
  if (!OutputPath.empty()) {
    OutputName = OutputPath == "-" ? "standard output" : OutputPath;
    Output = OutputPath == "-" ? StandardOutputChannel(error) : CreatePrintFile(OutputPath, TNamedBy::User, error);
  } else if (port == TPrinterPort::PrintFile && type.Kind == pkPdf) {
    // A PDF is a document the user keeps: it takes a free number and never replaces a file.
    OutputFile = OutputName = NextPdfFileName();
    Output = CreateNewPrintFile(OutputFile, error);
  } else if (port == TPrinterPort::PrintFile) {
    OutputFile = OutputName = PrintFileName(type, PrnFileCounter);
    // The layer's own name in the working directory: a link planted there is replaced.
    Output = CreatePrintFile(OutputFile, TNamedBy::Program, error);
  } else {
    TLptTarget target = LptTarget(port == TPrinterPort::Lpt2 ? 2 : 1);
    OutputName = target.Kind == TLptKind::Command ? (target.Args.empty() ? "" : target.Args[0]) : target.Path;
    Output = OpenLptTarget(target, error);
  }
  if (!Output) {
    PrinterError = error;
    return false;
  }
  if (type.Kind == pkPdf) {
    // The PDF is written as a whole when the printout ends; opening the target is its check
    // (a probe byte would stand in front of the document).
    Output = std::make_unique<TPdfPrinterChannel>(std::move(Output), settings.PaperFormat == 0);
    // A document of its own starts at the top of its first page; the sheet in the printer stays
    // as it was for the printouts that share it.
    PrinterFreshPage = FreshPage;
    FreshPage = true;
    PdfDocument = true;
    return true;
  }
  // The readiness probe.
  if (!WriteOutput("\r")) {
    Output->Close();
    Output.reset();
    return false;
  }
  return true;
}

bool TPrinter::PrinterReady(const TPrinterSettings& settings) {
  if (OpenPrinter(PrinterPortOf(settings.Port), false, settings)) return true;
  std::string text = NotReadyText();
  if (!PrinterError.empty()) text += "\r" + PrinterError;
  Ui.Message(text, TPrinterMessage::Information);
  return false;
}

void TPrinter::PrinterWrite(const std::string& bytes) {
  if (PrintAbort || WriteOutput(bytes)) return;
  if (!GraphicsOutput || !WaitDisplay) {
    PrintAbort = true;
    return;
  }
  WaitDisplay->PrinterNotReady();
  do {
    if (Ui.EscPressed()) PrintAbort = true;
  } while (!WriteOutput("\r") && !PrintAbort);
  WaitDisplay->PrinterReadyAgain();
}

bool TPrinter::PrintText(const std::string& bytes) {
  if (PrintAbort) return false;
  if (WriteOutput(bytes)) return true;
  PrintAbort = true;
  return false;
}

void TPrinter::PageSetup(bool graphics, const TPrinterSettings& settings) {
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  bool a4 = settings.PaperFormat == 0;
  if (type.IsPcl()) {
    // A PCL reset ends the page in progress, so on the lower half it would push out the sheet
    // before it is full.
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
    if (type.Kind == pkHpColor)
      PrinterWrite(Esc + "(10U" + Esc + "&k5W" + Esc + "(s10H" + Esc + "(s12V" + Esc + "(s3T");
    else
      PrinterWrite(Esc + "(10U" + Esc + "(s10H" + Esc + "(s12V" + Esc + "(s3T");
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
  // Has to come last: for PCL printers the row command above has just put the cursor at the top,
  // and would undo a move to the lower half.
  if (!FreshPage) PrinterWrite(type.SecondHalfSeq);
}

void TPrinter::NextHalfPage() {
  FreshPage = !FreshPage;
  // After the upper half the flag turns false and nothing is sent; after the lower half it turns
  // true and the full sheet is ejected.
  if (FreshPage) PrinterWrite("\f");
}

bool TPrinter::CloseOutput() {
  // A printout given up leaves no part of itself in a file.
  if (Output && PrintAbort) Output->Abandon();
  bool closed = !Output || PrintAbort || Output->Close();
  if (!closed) PrinterError = OutputName + ": " + Output->Error;
  Output.reset();
  WaitDisplay = nullptr;
  if (PdfDocument) FreshPage = PrinterFreshPage;
  PdfDocument = false;
  return closed;
}

bool TPrinter::ClosePrinter(bool graphics, const TPrinterSettings& settings) {
  bool closed = CloseOutput();
  if (PrinterPortOf(settings.Port) == TPrinterPort::PrintFile && PrinterTypeOf(settings.PrinterType).Kind != pkPdf)
    ++PrnFileCounter;
  bool ok = closed && !PrintAbort;
  WrittenFile = ok ? OutputFile : "";
  if (graphics) return ok;
  if (PrintAbort)
    Ui.Message(NotReadyText() + (PrinterError.empty() ? "" : "\r" + PrinterError), TPrinterMessage::Information);
  else if (!closed)
    Ui.Message("\x03" + GetStr(StrPrintNotFinished) + "\r" + PrinterError, TPrinterMessage::Error);
  else if (!WrittenFile.empty())
    Ui.Message("\x03" + GetStr(StrPrintedTo) + WrittenFile, TPrinterMessage::Information);
  return ok;
}

void TPrinter::CancelPrintout() {
  if (Output) Output->Abandon();
  CloseOutput();
  WrittenFile.clear();
}

void TPrinter::FormFeed(const TPrinterSettings& settings) {
  // A PDF printout is a whole document already; there is no sheet to eject.
  if (PrinterTypeOf(settings.PrinterType).Kind != pkPdf && OpenPrinter(PrinterPortOf(settings.Port), false, settings)) {
    WriteOutput("\f");
    Output->Close();
    Output.reset();
  }
  FreshPage = true;
}

void TPrinter::PrintImage(const TPdfPicture& picture) {
  // The cast gives null for other outputs, and for none at all, and the picture is then passed
  // over.
  if (auto* pdf = dynamic_cast<TPdfPrinterChannel*>(Output.get())) pdf->Picture(picture);
}
