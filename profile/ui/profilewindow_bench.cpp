// The profile window's two drawing costs that the user feels: the whole screen drawn again (a
// dive stepped to, the model run) and one cursor step (an arrow key held down). Drawn on the
// headless graphics screen, so only the drawing is measured; then the same two as pictures for a
// terminal (sixel and kitty, at scale 1 and 2): the time to make the bytes and how many they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "graphics/screen.h"
#include "language/langstrings.h"
#include "logbook/logbook.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/inline_screen.h"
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

// The terminal's cells for the scale: 80 x 31 cells of 8 x 16 hold the picture once, 130 x 50 of
// 10 x 20 twice.
TTermCells CellsForScale(int64_t scale) { return scale == 1 ? TTermCells{80, 31, 8, 16} : TTermCells{130, 50, 10, 20}; }

TInlineTerminal Terminal(int64_t protocol) {
  TInlineTerminal terminal;
  terminal.Protocol = protocol == 0 ? TInlineProtocol::Sixel : TInlineProtocol::Kitty;
  return terminal;
}

// The whole window as the first picture in a terminal.
void BM_InlineFullFrame(benchmark::State& state) {
  TFramebuffer& screen = Screen().Graphics.Screen();
  size_t bytes = 0;
  for (auto _ : state) {
    TInlineScreen inlined(Terminal(state.range(0)), CellsForScale(state.range(1)));
    bytes += inlined.Present(screen).size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "sixel" : "kitty");
}
BENCHMARK(BM_InlineFullFrame)->ArgsProduct({{0, 1}, {1, 2}})->ArgNames({"protocol", "scale"})->Unit(benchmark::kMillisecond);

// A cursor step drawn and sent to the terminal that shows the window already.
void BM_InlineCursorStep(benchmark::State& state) {
  TProfileWindow& window = *Screen().Window;
  TFramebuffer& screen = Screen().Graphics.Screen();
  TInlineScreen inlined(Terminal(state.range(0)), CellsForScale(state.range(1)));
  (void)inlined.Present(screen);
  size_t bytes = 0;
  int direction = 1;
  for (auto _ : state) {
    window.MoveCursor(direction);
    direction = -direction;
    bytes += inlined.Present(screen).size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "sixel" : "kitty");
}
BENCHMARK(BM_InlineCursorStep)->ArgsProduct({{0, 1}, {1, 2}})->ArgNames({"protocol", "scale"})->Unit(benchmark::kMillisecond);

}  // namespace
