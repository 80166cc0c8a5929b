/*
 * Plays the start pictures. RunSplash repeats a cycle in which a diver crosses the picture one
 * pixel a step, an arrow appears ahead of him and three lines of text follow; Enter, the cycle
 * limit or exhausted input ends it. A step takes its deadline before drawing, so drawing time
 * counts towards the step instead of adding to it. RunQcSplash only holds a still picture, and
 * both return to text mode.
 */
#include "graphics/splash.h"

#include <cmath>
#include <random>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/panel.h"
#include "graphics/screen.h"
#include "graphics/sprites.h"
#include "platform/rtl/clock.h"
#include "platform/pc/display.h"
#include "platform/pc/keys.h"
#include "platform/pc/mouse.h"
#include "platform/rtl/runerror.h"
#include "platform/pc/wait.h"

namespace {

// Uniform 0..n−1, and 0 for n ≤ 0.
class TRandom {
 public:
  void Seed(uint32_t seed) { Engine.seed(seed); }
  // The modulus needs a positive n; the ranges rounded in RunSplash do fall to 0.
  int operator()(int n) { return n <= 0 ? 0 : static_cast<int>(Engine() % static_cast<uint32_t>(n)); }

 private:
  std::minstd_rand Engine;
};

uint32_t ClockSeed() {
  TDosDateTime t = GetDosDateTime();
  // Hundredths of a second since midnight: 01:02:03.04 gives 372304.
  return static_cast<uint32_t>(((t.Hour * 60 + t.Minute) * 60 + t.Second) * 100 + t.Centisecond);
}

// Reads all waiting keys; true when one of them was Enter.
bool EnterPressed() {
  bool enter = false;
  TDisplay& display = CurrentDisplay();
  TDisplayEvent event;
  // Reading goes on after an Enter, so the queue is empty afterwards and other keys are dropped.
  while (display.NextEvent(event))
    if (event.Kind == deKey && (event.KeyCode & 0xFF) == 0x0D) enter = true;
  return enter;
}

// Stops at the first key and leaves later events queued; events of other kinds before it are
// discarded.
bool KeyWaiting(TDisplayEvent& key) {
  TDisplay& display = CurrentDisplay();
  while (display.NextEvent(key))
    if (key.Kind == deKey) return true;
  return false;
}

}  // namespace

void WaitUntilMs(int64_t deadlineMs) {
  // A wait that ends before the deadline is followed by another for the time still left.
  for (;;) {
    int64_t remaining = deadlineMs - MonotonicMs();
    if (remaining <= 0) return;
    // With no input left to come the display has nothing to wait for; the time still passes.
    if (CurrentDisplay().InputExhausted())
      WaitForSources(static_cast<int>(remaining));
    else
      WaitForDisplayInput(static_cast<int>(remaining));
  }
}

void RunSplash(TGraphics& graphics, const TSplashTexts& texts, const TSplashOptions& options) {
  if (!EnterGraphicsScreen(graphics)) return;
  // The text user interface comes next: text mode returns however the splash ends.
  struct TLeave {
    TGraphics& Graphics;
    ~TLeave() { LeaveGraphicsScreen(Graphics); }
  } leave{graphics};
  TFramebuffer& screen = graphics.Screen();
  TBitmapScreen bitmap(screen);
  if (!bitmap.Select(0x12)) return;
  const int maxX = graphics.GetMaxX(), maxY = graphics.GetMaxY();
  TPanel sea;
  // This panel is not drawn; its Y1 of 115 and Height of 300 (on 480 rows) place the three texts,
  // at y = 302, 227 and 152.
  sea.Init(graphics, 0, 115, maxX + 1, maxY + 1 - 65);
  if (bitmap.Show("QD.BMP") != bmShown) return;
  std::vector<std::vector<uint8_t>> frames;
  int error = 0;
  if (!LoadSpriteFrames("QD.DIV", frames, error))
    RunError(error, "QD.DIV", error == 2 ? "file not found" : "read error");

  TRandom random;
  uint32_t seed = options.Seed ? *options.Seed : ClockSeed();
  bool stop = false;
  // The default limit of -1 is never equal to the count, which starts at 0, so only stop ends the
  // loop.
  for (int cycle = 0; !stop && cycle != options.Cycles; ++cycle) {
    TPanel message;
    message.Init(graphics, 180, maxY + 1 - 19, 460, maxY + 1 - 5);
    message.Draw();
    message.SetTextColor(LightBlue);
    message.Text(8, 4, texts.String60);
    random.Seed(seed++);
    int t = 100 + random(10);
    // With a fixed seed a cycle uses up two values, 7 and 8, then 9 and 10, so runs repeat while
    // their cycles differ.
    random.Seed(options.Seed ? seed++ : ClockSeed());
    int x = 2, y = 130;

    for (; x <= 407 && !stop; ++x) {
      int64_t deadline = MonotonicMs() + 50;
      // The step is still drawn after an Enter, so at least one frame appears even when the key
      // was already waiting.
      if (EnterPressed()) stop = true;
      // The first term only sinks the diver and fades with x; the second drifts either way and
      // grows. With t = 100, x = 2 gives 0 to 5 down and no drift, while x = 400 gives no sinking
      // and a drift of up to 3 before the limits below.
      int dy = random(static_cast<int>(std::lround(6 * std::exp(-static_cast<double>(x) / t)))) +
               random(static_cast<int>(std::lround(static_cast<double>(x) / t))) * (random(2) - random(2));
      if (dy > 2) dy = 2;
      if (dy < -2) dy = -1;
      y += dy;
      // SpriteFrameAt counts frames from 1.
      const std::vector<uint8_t>& frame = frames[SpriteFrameAt(x) - 1];
      graphics.PutImage(x, y, frame.data(), frame.size(), CopyPut);
      screen.Present();
      if (!options.Fast) WaitUntilMs(deadline);
    }

    if (!stop) {
      // The last frame is drawn at x = 407 and is 80 pixels wide, ending at 486; the arrow begins
      // at 492.
      int a = 408 + 80;
      graphics.SetLineStyle(SolidLn, 0, ThickWidth);
      graphics.SetColor(LightMagenta);
      graphics.Line(a + 4, y - 4, a + 50, y - 50);
      graphics.Line(a + 50, y - 50, a + 30, y - 40);
      graphics.Line(a + 50, y - 50, a + 40, y - 30);
      graphics.SetLineStyle(SolidLn, 0, NormWidth);
    }

    // 180 steps of 25 ms hold the scene for 4.5 seconds, with the second text after 0.8 and the
    // third after 1.6 seconds.
    for (int j = 0; j < 180 && !stop; ++j) {
      int64_t deadline = MonotonicMs() + 25;
      graphics.SetViewPort(0, 0, maxX, maxY, true);
      graphics.SetTextStyle(TriplexFont, HorizDir, 4);
      if (EnterPressed()) stop = true;
      if (j == 0) {
        graphics.SetColor(LightGreen);
        graphics.OutTextXY(20, sea.Y1 + sea.Height * 18 / 28 - 5, texts.String70);
      } else if (j == 32) {
        graphics.SetColor(LightCyan);
        graphics.OutTextXY(150, sea.Y1 + sea.Height * 11 / 28 - 5, texts.String90);
      } else if (j == 64) {
        graphics.SetColor(LightBlue);
        graphics.OutTextXY(280, sea.Y1 + sea.Height * 4 / 28 - 5, texts.String80);
      }
      screen.Present();
      if (!options.Fast) WaitUntilMs(deadline);
    }

    // A display whose input has run out (a headless run) will never bring the Enter: one cycle is shown.
    if (CurrentDisplay().InputExhausted()) stop = true;
    if (!stop) bitmap.Show("QD.BMP");
  }
  graphics.SetTextStyle(DefaultFont, HorizDir, 1);
  screen.Present();
}

void RunQcSplash(TGraphics& graphics) {
  TFramebuffer& screen = graphics.Screen();
  // If the mode or the picture fails, the wait is skipped but the return to text mode below still
  // happens.
  if (TBitmapScreen bitmap(screen); bitmap.Select(0x12) && bitmap.Show("QC.BMP") == bmShown) {
    screen.Present();
    int64_t deadline = MonotonicMs() + 7000;
    TDisplayEvent key;
    while (MonotonicMs() < deadline && !KeyWaiting(key)) {
      int64_t remaining = deadline - MonotonicMs();
      if (CurrentDisplay().InputExhausted())
        WaitForSources(static_cast<int>(remaining));
      else
        WaitForDisplayInput(static_cast<int>(remaining));
    }
  }
  graphics.CloseGraph();
  // The bitmap mode was set through the BIOS, past the graphics library: text mode comes back here.
  screen.SetVideoMode(TFramebuffer::TextMode);
}
