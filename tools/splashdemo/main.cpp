// splashdemo [qd|qc] [--ega] [--cycles N] [--enter-after SECONDS] [--texts S60|S70|S80|S90]
// Runs a splash screen in the current directory (which holds QD.BMP, QD.DIV, QC.BMP, as build/dist
// does) on the display that NEREOLOG_DISPLAY chooses, then shows a text screen until a key.
// --enter-after presses Enter by itself on the headless display (whose snapshots
// NEREOLOG_SNAPSHOTS collects).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/screen.h"
#include "graphics/splash.h"
#include "platform/rtl/cp437.h"
#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/keys.h"
#include "platform/pc/mouse.h"
#include "platform/pc/screen.h"
#include "platform/rtl/standardfiles.h"

namespace {

// The headless display with one Enter key that comes by itself at a given time (twice: once
// for the splash, once for the text screen after it).
class TTimedHeadless : public THeadlessDisplay {
 public:
  explicit TTimedHeadless(int64_t dueMs) : DueMs(dueMs) {}
  bool NextEvent(TDisplayEvent& event) override {
    if (Left > 0 && MonotonicMs() >= DueMs) {
      --Left;
      DueMs = MonotonicMs() + 1000;
      PushKey(kbEnter);
    }
    return THeadlessDisplay::NextEvent(event);
  }
  bool InputExhausted() const override { return Left == 0 && THeadlessDisplay::InputExhausted(); }
  int PendingInputTimeoutMs() const override {
    return Left > 0 ? static_cast<int>(std::max<int64_t>(0, DueMs - MonotonicMs())) : -1;
  }

 private:
  int64_t DueMs;
  int Left = 2;
};

int Usage() {
  std::fprintf(stderr, "usage: splashdemo [qd|qc] [--ega] [--cycles N] [--enter-after SECONDS] [--texts S60|S70|S80|S90]\n");
  return 2;
}

void WriteText(int x, int y, const std::string& utf8, uint8_t attr) {
  std::string text;
  Utf8ToCp437(utf8, text);
  for (size_t i = 0; i < text.size(); ++i)
    TextScreen().WriteCell(x + static_cast<int>(i), y, {static_cast<uint8_t>(text[i]), attr});
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  bool qc = false, ega = false;
  int cycles = -1;
  double enterAfter = -1;
  TSplashTexts texts{"Press Enter to start", "Nereolog", "Welcome", "to your dive logbook"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "qd" || a == "qc") {
      qc = a == "qc";
    } else if (a == "--ega") {
      ega = true;
    } else if (a == "--cycles" && i + 1 < argc) {
      cycles = std::atoi(argv[++i]);
    } else if (a == "--enter-after" && i + 1 < argc) {
      enterAfter = std::atof(argv[++i]);
    } else if (a == "--texts" && i + 1 < argc) {
      std::string all = argv[++i], parts[4];
      for (int k = 0, at = 0; k < 4; ++k) {
        size_t bar = all.find('|', at);
        parts[k] = all.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        at = bar == std::string::npos ? static_cast<int>(all.size()) : static_cast<int>(bar) + 1;
      }
      for (std::string* s : {&texts.String60, &texts.String70, &texts.String80, &texts.String90}) {
        std::string cp437;
        Utf8ToCp437(parts[s == &texts.String60 ? 0 : s == &texts.String70 ? 1 : s == &texts.String80 ? 2 : 3], cp437);
        *s = cp437;
      }
    } else {
      return Usage();
    }
  }

  if (enterAfter >= 0 && CurrentDisplay().Name() == "headless")
    SetCurrentDisplay(std::make_unique<TTimedHeadless>(MonotonicMs() + static_cast<int64_t>(enterAfter * 1000)));

  // Closed at every exit, a run-time error's included, so that the text mode comes back.
  static TGraphics graphics(Framebuffer());
  std::atexit([] { graphics.CloseGraph(); });
  GraphicsInit(graphics, ega);
  if (qc) {
    RunQcSplash(graphics);
  } else if (!ega) {
    TSplashOptions options;
    options.Cycles = cycles;
    RunSplash(graphics, texts, options);
  }

  TTextScreen& screen = TextScreen();
  screen.Clear(0x17);
  WriteText(2, 1, "Nereolog splash demonstration", 0x1F);
  WriteText(2, 3, qc ? "The qc picture has ended." : "The qd splash has ended; the logbook window comes here.", 0x17);
  WriteText(2, 5, "Press a key.", 0x1E);
  screen.Dirty = true;
  FlushScreen();
  TDisplayEvent event;
  for (;;) {
    if (CurrentDisplay().NextEvent(event)) {
      if (event.Kind == deKey || event.Kind == deQuit) break;
      continue;
    }
    if (CurrentDisplay().InputExhausted()) break;
    WaitForDisplayInput(-1);
  }
  ShutdownDisplay();
  return 0;
}
