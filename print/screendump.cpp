/*
 * Prints the screen above its bottom 24 rows and shows the progress as a percentage in a status
 * panel. A dump opens the output, sends the page set-up and start sequence, has the routine for
 * the printer's kind turn palette colours into dots or a picture, then sends the end sequence and
 * closes. A routine that returns false leads to a cancel instead. The progress object doubles as
 * the printer layer's wait display, so the same panel tells when the device takes no data.
 */
#include "print/screendump.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "language/langstrings.h"
#include "platform/pc/wait.h"
#include "platform/rtl/clock.h"
#include "print/printer.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr int Columns = TFramebuffer::Width;
constexpr int RowBytes = 240;  // 1920 dots: 640 pixels of 3 dots
using TRowBuffer = std::array<uint8_t, RowBytes>;

// Writes through the wait loop; false once the user has cancelled.
bool Send(TPrinter& printer, const std::string& bytes) {
  printer.PrinterWrite(bytes);
  return !printer.Aborted();
}

// The head must announce exactly RowBytes bytes. The length is passed to the string because a row
// may hold zero bytes.
bool SendRow(TPrinter& printer, const std::string& head, const TRowBuffer& row) {
  return Send(printer, head + std::string(reinterpret_cast<const char*>(row.data()), row.size()));
}

// Three dots of a pattern (leftmost dot high) at dot columns 3x .. 3x+2.
void OrDots(TRowBuffer& row, int x, uint8_t pattern) {
  for (int i = 0; i < 3; ++i)
    if (pattern & (4 >> i)) {
      // Pixel 2 takes dots 6, 7 and 8, so its pattern runs from byte 0 into the top bit of byte 1.
      // Bits are only set here, so callers start with a zeroed row.
      int d = 3 * x + i;
      row[d / 8] |= static_cast<uint8_t>(0x80 >> (d % 8));
    }
}

// A band of 12 screen rows takes three interleaved passes of four rows, two pins each: band 1,
// pass 2 prints rows 14, 17, 20 and 23. The last band may reach up to 11 rows past h, which is
// still on the screen because 24 rows lie below h.
bool EpsonFx(const TFramebuffer& screen, TPrinter& printer, TPrintProgress& progress, int h) {
  if (!Send(printer, "\r\n")) return false;
  for (int b = 0; b <= h / 12; ++b) {
    ProgressShow(progress, b, h / 12);
    for (int p = 0; p < 3; ++p) {
      std::string line = "\x1bL\x80\x02";
      for (int x = 0; x < Columns; ++x) {
        int byte = 0;
        for (int q = 0; q < 4; ++q) byte = byte * 4 + FxMap[screen.Pixel(x, 12 * b + 3 * q + p)];
        line += static_cast<char>(byte);
      }
      // The paper moves 2/216 inch, one screen row, after each of the first two passes and 20/216
      // after the third: 24/216 in all, the height of eight pins.
      line += p < 2 ? "\x1b" "3\x02\n\r" : "\x1b" "3\x14\n\r";
      if (!Send(printer, line)) return false;
    }
  }
  return Send(printer, "\x1b" "2");
}

bool EpsonLq(const TFramebuffer& screen, TPrinter& printer, TPrintProgress& progress, int h) {
  if (!Send(printer, "\n\r\n")) return false;
  int top = 0;
  do {
    ProgressShow(progress, top, h);
    std::string line = "\x1b*\x21\x80\x02";
    for (int x = 0; x < Columns; ++x)
      for (int k = 0; k < 3; ++k) {
        int value = 0;
        // Rows 1 and 3 give one pin, the others two, so 2+1+2+1+2 bits fill a byte, and three
        // bytes make a 24-pin column of 15 rows.
        for (int t = 0; t < 5; ++t) {
          uint8_t pins = LqMap[screen.Pixel(x, top + 5 * k + t)];
          value = t == 1 || t == 3 ? value * 2 + (pins & 1) : value * 4 + pins;
        }
        line += static_cast<char>(value);
      }
    line += "\x1b" "3\x18\n\r";
    if (!Send(printer, line)) return false;
    // Another band follows only if its last row lies above h: with h at 455 the last band covers
    // rows 435 to 449.
    top += 15;
  } while (top < h - 14);
  return Send(printer, "\x1b" "2");
}

bool HpLaser(const TFramebuffer& screen, TPrinter& printer, TPrintProgress& progress, int h) {
  for (int y = 0; y <= h; ++y) {
    ProgressShow(progress, y, h);
    TRowBuffer rows[3] = {};
    for (int x = 0; x < Columns; ++x)
      for (int r = 0; r < 3; ++r) OrDots(rows[r], x, LaserMap[screen.Pixel(x, y)][r]);
    for (const TRowBuffer& row : rows)
      if (!SendRow(printer, "\x1b*b240W", row)) return false;
  }
  return true;
}

bool HpColor(const TFramebuffer& screen, TPrinter& printer, TPrintProgress& progress, int h) {
  for (int y = 0; y <= h; ++y) {
    ProgressShow(progress, y, h);
    for (int r = 0; r < 3; ++r) {
      TRowBuffer planes[3] = {};
      for (int x = 0; x < Columns; ++x)
        for (int k = 0; k < 3; ++k) OrDots(planes[k], x, DeskJetMap[screen.Pixel(x, y)][k][r]);
      // V sends a colour plane and stays on the printer row; W sends the last plane and moves
      // down, so it must come third.
      if (!SendRow(printer, "\x1b*b0m240V", planes[0]) || !SendRow(printer, "\x1b*b0m240V", planes[1]) ||
          !SendRow(printer, "\x1b*b0m240W", planes[2]))
        return false;
    }
  }
  return true;
}

bool Picture(const TFramebuffer& screen, TPrinter& printer, TPrintProgress& progress, int h) {
  printer.PrintImage(ScreenPicture(screen, h, &progress));
  return true;
}

}  // namespace

void TPrintProgress::PrinterNotReady() { PanelMessage(*this, GetStr(StrPrinterNotReady)); }

// Starting afresh empties Shown, so the next percentage is drawn even if it has not changed.
void TPrintProgress::PrinterReadyAgain() { ProgressStart(*this, Panel); }

void ProgressStart(TPrintProgress& progress, const TPanel& panel) {
  progress.Shown.clear();
  progress.Panel = panel;
  progress.Panel.Text(7, 6, GetStr(StrPrinting));
  progress.Panel.Graphics->Screen().Present();
}

void ProgressShow(TPrintProgress& progress, int i, int n) {
  // The fraction is cut off: row 12 of 455 gives 2.
  int percent = n > 0 ? static_cast<int>(static_cast<double>(i) / n * 100) : 100;
  char text[16];
  std::snprintf(text, sizeof text, "%3d", percent);
  if (progress.Shown == text) return;
  progress.Panel.Text(103, 6, text);
  progress.Shown = text;
  progress.Panel.Graphics->Screen().Present();
}

void PanelMessage(TPrintProgress& progress, const std::string& text) {
  progress.Panel.FillInterior();
  progress.Panel.Text(6, 6, text);
  progress.Panel.Graphics->Screen().Present();
}

// lastRow is included, hence the one added to Rows; progress may be null.
TPdfPicture ScreenPicture(const TFramebuffer& screen, int lastRow, TPrintProgress* progress) {
  TPdfPicture picture;
  picture.Columns = Columns;
  picture.Rows = lastRow + 1;
  picture.Rgb.reserve(static_cast<size_t>(picture.Columns) * static_cast<size_t>(picture.Rows) * 3);
  uint32_t colours[16];
  // As the printers print them: the background (0) is the paper's white, white (15) full ink.
  for (int c = 0; c < 16; ++c) colours[c] = c == 0 ? 0xFFFFFF : c == 15 ? 0x000000 : screen.ShownRgb(static_cast<uint8_t>(c));
  for (int y = 0; y <= lastRow; ++y) {
    if (progress) ProgressShow(*progress, y, lastRow);
    for (int x = 0; x < Columns; ++x) {
      uint32_t rgb = colours[screen.Pixel(x, y)];
      picture.Rgb.push_back(static_cast<uint8_t>(rgb >> 16));
      picture.Rgb.push_back(static_cast<uint8_t>(rgb >> 8));
      picture.Rgb.push_back(static_cast<uint8_t>(rgb));
    }
  }
  return picture;
}

void PrintScreenDump(TGraphics& graphics, TPrinter& printer, TPrintProgress& progress,
                     const TPrinterSettings& settings) {
  const TFramebuffer& screen = graphics.Screen();
  int maxY = screen.Height() - 1;
  graphics.SetViewPort(0, 0, Columns - 1, maxY, true);
  if (!printer.OpenPrinter(PrinterPortOf(settings.Port), true, settings, &progress)) {
    const std::string& error = printer.LastError();
    PanelMessage(progress, error.empty() ? GetStr(StrPrinterNotReady) : error);
    Delay(error.empty() ? 1000 : 2000);
    return;
  }
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  printer.PageSetup(true, settings);
  printer.PrinterWrite(type.GraphicsStartSeq);
  // The last row to print: on a screen of 480 rows maxY is 479 and h is 455.
  int h = maxY - 24;
  bool done = !printer.Aborted();
  if (done) {
    switch (type.Kind) {
      case pkEpsonFx: done = EpsonFx(screen, printer, progress, h); break;
      case pkEpsonLq: done = EpsonLq(screen, printer, progress, h); break;
      case pkHpLaser: done = HpLaser(screen, printer, progress, h); break;
      case pkPdf: done = Picture(screen, printer, progress, h); break;
      default: done = HpColor(screen, printer, progress, h); break;
    }
  }
  if (!done) {
    // Cancelled: no end sequence, no page eject; the half page and the file number stay.
    printer.CancelPrintout();
    return;
  }
  printer.PrinterWrite(type.GraphicsEndSeq);
  printer.NextHalfPage();
  // ClosePrinter reports to the user only for text printouts, so a dump shows its failure or file
  // name in the panel.
  if (!printer.ClosePrinter(true, settings)) {
    PanelMessage(progress, printer.LastError());
    Delay(2000);
  } else if (!printer.PrintedFile().empty()) {
    PanelMessage(progress, GetStr(StrPrintedTo) + printer.PrintedFile());
    Delay(1500);
  }
}

void PrintScreen(TGraphics& graphics, TPrinter& printer, TPanel& statusPanel, const TPrinterSettings& settings) {
  // The printer holds a pointer to this object while the dump is open, so it must outlive the call
  // below.
  TPrintProgress progress;
  ProgressStart(progress, statusPanel);
  PrintScreenDump(graphics, printer, progress, settings);
}
