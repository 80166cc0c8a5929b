// The profile window's two drawing costs that the user feels: the whole screen drawn again (a
// dive stepped to, the model run) and one cursor step (an arrow key held down). Drawn on the
// headless graphics screen, so only the drawing is measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "graphics/screen.h"
#include "language/langstrings.h"
#include "logbook/logbook.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "profile/testing.h"
#include "profile/ui/profilewindow.h"

namespace {

// A logbook of one deep dive with stops, shown in the window on the headless graphics screen.
struct TProfileScreen {
  TProfileScreen() {
    // The window's watermark (QD.WAT) comes from the distribution, as in a real start.
    std::filesystem::current_path(NEREOLOG_DIST);
    UseHeadlessDisplay();
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    SetLanguageStrings({{124, "Close"}, {129, "Print"}, {132, "Model"}, {118, "Dive"}, {130, "Tissues"}});
    TSquareDive shape;
    shape.DepthMetres = 42;
    shape.BottomMinutes = 35;
    shape.Stops = {{6, 3}, {3, 8}};
    std::unique_ptr<TDive> dive = SquareDive(shape);
    dive->DiveNumber = 1;
    dive->Date = 9000;
    dive->StartTime = 600;
    Book.Insert(std::move(dive));
    List = std::make_unique<TDiveListBox>(TRect(0, 0, 8, 10), nullptr);
    List->NewList(&Book);
    Cursor = std::make_unique<TListDiveCursor>(*List);
    GraphicsInit(Graphics, false);
    EnterGraphicsScreen(Graphics);
    Window = std::make_unique<TProfileWindow>(Graphics, *Cursor, "DIVES.LOG");
    Window->Open();
  }
  ~TProfileScreen() {
    Window.reset();
    LeaveGraphicsScreen(Graphics);
  }
  TLogbook Book;
  std::unique_ptr<TDiveListBox> List;
  std::unique_ptr<TListDiveCursor> Cursor;
  TGraphics Graphics{Framebuffer()};
  std::unique_ptr<TProfileWindow> Window;
};

TProfileScreen& Screen() {
  static TProfileScreen screen;
  return screen;
}

void BM_ProfileFullRedraw(benchmark::State& state) {
  TProfileWindow& window = *Screen().Window;
  for (auto _ : state) {
    window.Redraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ProfileFullRedraw)->Unit(benchmark::kMillisecond);

// Steps right and back, so that the cursor stays inside the dive.
void BM_ProfileCursorStep(benchmark::State& state) {
  TProfileWindow& window = *Screen().Window;
  int direction = 1;
  for (auto _ : state) {
    window.MoveCursor(direction);
    direction = -direction;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ProfileCursorStep)->Unit(benchmark::kMicrosecond);

}  // namespace
