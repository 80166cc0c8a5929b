#include "print/screendump.h"

#include <array>
#include <cstring>

#include "graphics/screen.h"
#include "logbook/langstrings.h"
#include "platform/bgi/graph.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/wait.h"
#include "platform/rtl/clock.h"
#include "print/printer.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr int Columns = TFramebuffer::Width;
constexpr int RowBytes = 240;  // 1920 dots: 640 pixels of 3 dots
using TRowBuffer = std::array<uint8_t, RowBytes>;

uint8_t Pixel(int x, int y) { return Framebuffer().Pixel(x, y); }

// Writes through the wait loop; false once the user has cancelled.
bool Send(const std::string& bytes) {
  PrinterWrite(bytes);
  return !PrintAbort;
}

bool SendRow(const std::string& head, const TRowBuffer& row) {
  return Send(head + std::string(reinterpret_cast<const char*>(row.data()), row.size()));
}

// Three dots of a pattern (leftmost dot high) at dot columns 3x .. 3x+2.
void OrDots(TRowBuffer& row, int x, uint8_t pattern) {
  for (int i = 0; i < 3; ++i)
    if (pattern & (4 >> i)) {
      int d = 3 * x + i;
      row[d / 8] |= static_cast<uint8_t>(0x80 >> (d % 8));
    }
}

bool EpsonFx(int h) {
  if (!Send("\r\n")) return false;
  for (int b = 0; b <= h / 12; ++b) {
    ProgressShow(b, h / 12, Progress);
    for (int p = 0; p < 3; ++p) {
      std::string line = "\x1bL\x80\x02";
      for (int x = 0; x < Columns; ++x) {
        int byte = 0;
        for (int q = 0; q < 4; ++q) byte = byte * 4 + FxMap[Pixel(x, 12 * b + 3 * q + p)];
        line += static_cast<char>(byte);
      }
      line += p < 2 ? "\x1b" "3\x02\n\r" : "\x1b" "3\x14\n\r";
      if (!Send(line)) return false;
    }
  }
  return Send("\x1b" "2");
}

bool EpsonLq(int h) {
  if (!Send("\n\r\n")) return false;
  int top = 0;
  do {
    ProgressShow(top, h, Progress);
    std::string line = "\x1b*\x21\x80\x02";
    for (int x = 0; x < Columns; ++x)
      for (int k = 0; k < 3; ++k) {
        int value = 0;
        for (int t = 0; t < 5; ++t) {
          uint8_t pins = LqMap[Pixel(x, top + 5 * k + t)];
          value = t == 1 || t == 3 ? value * 2 + (pins & 1) : value * 4 + pins;
        }
        line += static_cast<char>(value);
      }
    line += "\x1b" "3\x18\n\r";
    if (!Send(line)) return false;
    top += 15;
  } while (top < h - 14);
  return Send("\x1b" "2");
}

bool HpLaser(int h) {
  for (int y = 0; y <= h; ++y) {
    ProgressShow(y, h, Progress);
    TRowBuffer rows[3] = {};
    for (int x = 0; x < Columns; ++x)
      for (int r = 0; r < 3; ++r) OrDots(rows[r], x, LaserMap[Pixel(x, y)][r]);
    for (const TRowBuffer& row : rows)
      if (!SendRow("\x1b*b240W", row)) return false;
  }
  return true;
}

bool HpColor(int h) {
  for (int y = 0; y <= h; ++y) {
    ProgressShow(y, h, Progress);
    for (int r = 0; r < 3; ++r) {
      TRowBuffer planes[3] = {};
      for (int x = 0; x < Columns; ++x)
        for (int k = 0; k < 3; ++k) OrDots(planes[k], x, DeskJetMap[Pixel(x, y)][k][r]);
      if (!SendRow("\x1b*b0m240V", planes[0]) || !SendRow("\x1b*b0m240V", planes[1]) ||
          !SendRow("\x1b*b0m240W", planes[2]))
        return false;
    }
  }
  return true;
}

}  // namespace

void PrintScreenDump(const TPrinterSettings& settings) {
  PrintAbort = false;
  int maxY = Framebuffer().Height() - 1;
  SetViewPort(0, 0, Columns - 1, maxY, true);
  if (!OpenPrinter(settings.Port + 1, true, settings)) {
    Progress.Panel.FillInterior();
    Progress.Panel.Text(6, 6, GetStr(StrPrinterNotReady));
    Framebuffer().Present();
    Delay(1000);
    return;
  }
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  PageSetup(true, settings);
  PrinterWrite(type.GraphicsStartSeq);
  int h = maxY - 24;
  bool done = !PrintAbort;
  if (done) {
    switch (type.Kind) {
      case pkEpsonFx: done = EpsonFx(h); break;
      case pkEpsonLq: done = EpsonLq(h); break;
      case pkHpLaser: done = HpLaser(h); break;
      default: done = HpColor(h); break;
    }
  }
  if (!done) {
    // Cancelled: no end sequence, no page eject; the half page and the file number stay.
    uint16_t keep = PrnFileCounter;
    ClosePrinter(true, settings);
    PrnFileCounter = static_cast<uint8_t>(keep);
    return;
  }
  PrinterWrite(type.GraphicsEndSeq);
  NextHalfPage();
  ClosePrinter(true, settings);
}

void PrintScreen(TPanel& statusPanel, const TPrinterSettings& settings) {
  ProgressStart(statusPanel, Progress);
  PrintScreenDump(settings);
}
