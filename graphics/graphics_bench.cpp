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

void Start() {
  static bool started = [] {
    Framebuffer().SetHooks({});
    GraphicsInit(false);
    return true;
  }();
  (void)started;
}

void BM_SplashPicture(benchmark::State& state) {
  Start();
  SelectBitmapMode(0x12);
  // The distribution's picture unless NEREOLOG_BENCH_PICTURE names another.
  const char* chosen = std::getenv("NEREOLOG_BENCH_PICTURE");
  std::string picture = chosen ? chosen : NEREOLOG_DIST_DIR "/QD.BMP";
  if (ShowBitmap(picture) != bmShown) {
    state.SkipWithError(("cannot show " + picture).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ShowBitmap(picture));
}
BENCHMARK(BM_SplashPicture);

void BM_PanelScreen(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    TPanel screen;
    screen.Init(0, 0, MaxX, MaxY);
    screen.SetColor(Black);
    screen.Fill();
    for (int i = 0; i < 4; ++i) {
      TPanel p;
      p.Init(i * 160, 0, i * 160 + 158, 80);
      p.Draw();
      for (int line = 0; line < 7; ++line) p.Text(5, 5 + 9 * line, "Dive 123 12.06");
      p.SmallText(5, 70, "100% 75% 50% 25%");
    }
    for (int i = 1; i <= 8; ++i) {
      TLevelBar bar;
      bar.Init(335 + 14 * i, 6, 345 + 14 * i, 66, LightGray, LightMagenta, LightGray);
      bar.SetLevel(i / 8.0);
    }
    TDial dial;
    dial.Init(286, 32, 24, 6, White, LightCyan, Black);
    dial.SetValue(0.3);
    TPanel graph;
    graph.Init(39, 90, MaxX, MaxY - 90);
    graph.SetColor(Cyan);
    graph.Grid(15, 10);
    benchmark::DoNotOptimize(Framebuffer().Pixel(100, 100));
  }
}
BENCHMARK(BM_PanelScreen);

}  // namespace
