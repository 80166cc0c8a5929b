// Full redraws into the framebuffer: the splash picture, and a screen of panels, bars and text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/dial.h"
#include "graphics/levelbar.h"
#include "graphics/panel.h"
#include "graphics/screen.h"
#include "platform/pc/framebuffer.h"

namespace {

// The function's statics are set up on the first call, in order: the graphics object, then the
// mode switch by the lambda. Later calls return at once, so both benchmarks draw on one screen.
TGraphics& Graphics() {
  static TGraphics graphics(Framebuffer());
  static bool started = [] {
    Framebuffer().SetHooks({});
    GraphicsInit(graphics, false);
    return true;
  }();
  (void)started;
  return graphics;
}

void BM_SplashPicture(benchmark::State& state) {
  TBitmapScreen bitmap(Graphics().Screen());
  bitmap.Select(0x12);
  // The distribution's picture unless NEREOLOG_BENCH_PICTURE names another.
  const char* chosen = std::getenv("NEREOLOG_BENCH_PICTURE");
  std::string picture = chosen ? chosen : NEREOLOG_DIST_DIR "/QD.BMP";
  // A first showing outside the timed loop finds a missing or unusable picture, which ends the
  // benchmark with an error and no timings.
  if (bitmap.Show(picture) != bmShown) {
    state.SkipWithError(("cannot show " + picture).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(bitmap.Show(picture));
}
BENCHMARK(BM_SplashPicture);

void BM_PanelScreen(benchmark::State& state) {
  TGraphics& graphics = Graphics();
  for (auto _ : state) {
    TPanel screen;
    screen.Init(graphics, 0, 0, graphics.GetMaxX(), graphics.GetMaxY());
    screen.SetColor(Black);
    screen.Fill();
    for (int i = 0; i < 4; ++i) {
      TPanel p;
      // Panels start 160 pixels apart and end at offset 158, leaving one free column between
      // neighbours; the last one spans 480 to 638.
      p.Init(graphics, i * 160, 0, i * 160 + 158, 80);
      p.Draw();
      for (int line = 0; line < 7; ++line) p.Text(5, 5 + 9 * line, "Dive 123 12.06");
      p.SmallText(5, 70, "100% 75% 50% 25%");
    }
    for (int i = 1; i <= 8; ++i) {
      TLevelBar bar;
      // The eight bars start at x = 349 to 447, 14 apart and 11 columns wide, all inside the third
      // panel (320 to 478).
      bar.Init(graphics, 335 + 14 * i, 6, 345 + 14 * i, 66, LightGray, LightMagenta, LightGray);
      bar.SetLevel(i / 8.0);
    }
    TDial dial;
    dial.Init(graphics, 286, 32, 24, 6, White, LightCyan, Black);
    dial.SetValue(0.3);
    TPanel graph;
    graph.Init(graphics, 39, 90, graphics.GetMaxX(), graphics.GetMaxY() - 90);
    graph.SetColor(Cyan);
    graph.Grid(15, 10);
    benchmark::DoNotOptimize(Framebuffer().Pixel(100, 100));
  }
}
BENCHMARK(BM_PanelScreen);

}  // namespace
