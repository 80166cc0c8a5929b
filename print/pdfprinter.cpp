#include "print/pdfprinter.h"

#include <cstdio>

#include "platform/rtl/clock.h"

namespace {

constexpr double Inch = 72;
constexpr double LineHeight = Inch / 6;    // ESC "&l6D"
constexpr double CellWidth = Inch / 10;    // ESC "(s10H"
constexpr double LogicalLeft = Inch / 4;   // the printer's unprintable left edge
constexpr double Baseline = 0.75 * LineHeight;

std::string Today() {
  TDosDateTime now = GetDosDateTime();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year, now.Month, now.Day);
  return text;
}

}  // namespace

TPdfPrinterChannel::TPdfPrinterChannel(std::unique_ptr<TPrinterChannel> output, bool a4)
    : Output(std::move(output)), A4(a4) {
  Doc.FontSize = 12;
  Doc.Advance = CellWidth;
  Doc.Title = "Nereolog";
  // The day only: the same printout gives the same bytes all day, whichever program made it.
  Doc.Created = Today();
}

TPdfPrinterChannel::~TPdfPrinterChannel() { TPdfPrinterChannel::Abandon(); }

void TPdfPrinterChannel::Abandon() {
  Closed = true;
  if (Output) Output->Abandon();
  Output.reset();
}

double TPdfPrinterChannel::X() const { return LogicalLeft + (LeftMargin + Column) * CellWidth; }
double TPdfPrinterChannel::RowTop() const { return (TopMargin + Row) * LineHeight; }

TPdfPage& TPdfPrinterChannel::Page() {
  if (!Current) {
    Current.emplace();
    Current->Width = A4 ? 595.276 : 612;
    Current->Height = A4 ? 841.89 : 792;
    InRun = false;
  }
  return *Current;
}

void TPdfPrinterChannel::EndPage() {
  if (Current) Doc.Pages.push_back(std::move(*Current));
  Current.reset();
  InRun = false;
}

void TPdfPrinterChannel::Glyph(uint8_t c) {
  TPdfPage& page = Page();
  if (!InRun) {
    page.Texts.push_back({X(), RowTop() + Baseline, ""});
    InRun = true;
  }
  page.Texts.back().Text += static_cast<char>(c);
  ++Column;
}

// PCL commands: ESC, a parameterised character, a group character, then values each closed by
// a parameter character (lower case continues the command, upper case ends it).
void TPdfPrinterChannel::Escape(char group, char terminator, int value, bool hasValue) {
  char command = static_cast<char>(terminator & ~0x20);
  auto moved = [this] { InRun = false; };
  if (Sequence[0] == '&' && group == 'l') {
    if (command == 'A' && hasValue) A4 = value != 2;
    if (command == 'E' && hasValue) TopMargin = value, moved();
  } else if (Sequence[0] == '&' && group == 'a') {
    if (command == 'L' && hasValue) LeftMargin = value, moved();
    if (command == 'R' && hasValue) Row = value, moved();
  } else if (Sequence[0] == '&' && group == 'p' && command == 'X' && hasValue && value > 0) {
    Transparent = static_cast<size_t>(value);  // printed as characters, whatever their value
  } else if (Sequence[0] == '*' && group == 'b' && (command == 'W' || command == 'V') && hasValue && value > 0) {
    SkipData = static_cast<size_t>(value);
  }
}

void TPdfPrinterChannel::Byte(uint8_t c) {
  if (Transparent > 0) {
    --Transparent;
    Glyph(c);
    return;
  }
  if (SkipData > 0) {
    --SkipData;
    return;
  }
  if (!Sequence.empty()) {
    // Sequence holds what followed ESC.
    if (Sequence == "\x1b") {
      Sequence.clear();
      if (c == '=') {
        Row += 0.5;
        InRun = false;
      } else if (c == 'E') {
        EndPage();
        TopMargin = 5, LeftMargin = 5, Row = 0, Column = 0;
      } else if (c >= 0x21 && c <= 0x2F) {
        Sequence = std::string(1, static_cast<char>(c));
      }
      return;
    }
    Sequence += static_cast<char>(c);
    if (c >= 0x40 && c <= 0x7E && Sequence.size() >= 2) {
      // A parameter character: the group (if the first after the parameterised one and no value
      // came yet), or the end of one value.
      char group = Sequence.size() >= 2 && Sequence[1] >= 0x60 && Sequence[1] <= 0x7E ? Sequence[1] : 0;
      size_t start = group ? 2 : 1;
      if (group && Sequence.size() == 2) return;  // just the group so far
      std::string number = Sequence.substr(start, Sequence.size() - start - 1);
      bool hasValue = !number.empty();
      int value = hasValue ? std::atoi(number.c_str()) : 0;
      Escape(group, static_cast<char>(c), value, hasValue);
      if (c >= 0x60) {
        Sequence.resize(start);  // combined command: the next value of the same group
      } else {
        Sequence.clear();
      }
    }
    return;
  }
  switch (c) {
    case 0x1B: Sequence = "\x1b"; break;
    case '\r': Column = 0, InRun = false; break;
    case '\n': Row += 1, InRun = false; break;
    case '\f': EndPage(), Row = 0, Column = 0; break;
    case 0x00: break;
    default: Glyph(c); break;
  }
}

bool TPdfPrinterChannel::Write(const void* data, size_t size) {
  if (Closed) {
    Error = "the output is closed";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) Byte(bytes[i]);
  return true;
}

void TPdfPrinterChannel::Picture(TPdfPicture picture) {
  picture.X = X();
  picture.Y = RowTop();
  picture.Width = picture.Columns * Inch / PixelsPerInch;
  picture.Height = picture.Rows * Inch / PixelsPerInch;
  Page().Pictures.push_back(std::move(picture));
  Row += Current->Pictures.back().Height / LineHeight;
  InRun = false;
}

bool TPdfPrinterChannel::Close() {
  if (Closed) return Error.empty();
  Closed = true;
  EndPage();
  bool ok = true;
  if (!Doc.Pages.empty()) {
    std::string pdf;
    ok = RenderPdf(Doc, pdf, Error) && Output->Write(pdf.data(), pdf.size());
    if (!ok && Error.empty()) Error = Output->Error;
  }
  // A document that could not be made leaves no part of itself in a file. A command that ended
  // badly says more than the write it broke off.
  if (!ok) {
    Output->Abandon();
    if (!Output->Error.empty()) Error = Output->Error;
  } else if (!Output->Close()) {
    Error = Output->Error;
    ok = false;
  }
  Output.reset();
  return ok;
}
