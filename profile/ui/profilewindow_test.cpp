#include "profile/ui/profilewindow.h"
#include "profile/ui/profilepicture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/kitfont.h"
#include "graphics/screen.h"
#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "profile/testing.h"
#include "profile/ui/computerdisplay.h"
#include "profile/ui/gmouse.h"

namespace {

// A logbook of square dives in a list, a headless graphics screen, and a working directory.
class ProfileWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("profilewindow-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    Display = &UseHeadlessDisplay();
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    SetLanguageStrings({{124, "Close"}, {129, "Print"}, {132, "Model"}, {133, "Computing"}, {118, "Dive"},
                        {130, "Tissues"}, {381, "Other tables!"}});
  }
  void TearDown() override {
    Display->Feeder = nullptr;
    Graphics.CloseGraph();
    std::filesystem::current_path(Keep);
    std::filesystem::remove_all(Dir);
  }
  void AddDive(const TSquareDive& shape, int number, int day) {
    std::unique_ptr<TDive> d = shape.DepthMetres > 0 ? SquareDive(shape) : std::make_unique<TDive>();
    d->DiveNumber = static_cast<int16_t>(number);
    d->Date = day;
    d->StartTime = 600;
    Book.Insert(std::move(d));
  }
  TDiveListBox& List() {
    if (!ListBox) {
      ListBox = std::make_unique<TDiveListBox>(TRect(0, 0, 8, 10), nullptr);
      ListBox->NewList(&Book);
      Cursor = std::make_unique<TListDiveCursor>(*ListBox);
    }
    return *ListBox;
  }
  // The window steps through the list's dives.
  TDiveCursor& Dives() {
    List();
    return *Cursor;
  }
  void StartGraphics(bool ega = false) {
    GraphicsInit(Graphics, ega);
    ASSERT_TRUE(EnterGraphicsScreen(Graphics));
  }
  static int Px(int x, int y) { return Framebuffer().Pixel(x, y); }
  static int Count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Px(x, y) == colour;
    return n;
  }
  // True when the 8 × 8 text stands at (x, y) in fg on bg.
  static bool ShowsText(int x, int y, const std::string& text, int fg, int bg) {
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t* g = KitGlyph8x8(static_cast<uint8_t>(text[i]));
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
          if (Px(x + 8 * static_cast<int>(i) + c, y + r) != ((g[r] >> (7 - c)) & 1 ? fg : bg)) return false;
    }
    return true;
  }
  std::filesystem::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
  TLogbook Book;
  std::unique_ptr<TDiveListBox> ListBox;
  std::unique_ptr<TListDiveCursor> Cursor;
  TGraphics Graphics{Framebuffer()};
};

// Pressure in 1/64 bar, placed above six low bits that stay 0 and can take marks: 1.25 bar gives
// 80, then 80 << 6 = 5120. Ten bits remain for the pressure, so values must stay below 16 bar;
// 0.93 bar is rounded to 60/64 = 0.9375.
uint16_t DepthWord(double bar) { return static_cast<uint16_t>(std::lround(bar * 64) << 6); }

// A dive of the given length whose samples go down to maxBar and back.
void ShapeDive(TProfileDive& p, int lastSample, double maxBar) {
  for (auto& s : p.Samples) s = TProfileSample{};
  p.LastSample = lastSample;
  for (int i = 1; i < lastSample; ++i) p.Samples[i].PressureWord = DepthWord(maxBar * std::min(1.0, i / 3.0));
  p.MaxPressure = SamplePressure(p.Samples[1 + lastSample / 2]);
  p.NitroxActive = false;
}

TEST(ProfileScales, DepthAndTimeSteps) {
  struct TCase {
    bool imperial, nitrox;
    double maxBar, modBar;
    int lastSample;
    int depthMax, depthTicks, depthStep;
    double minutesMax;
    int timeTicks;
    double maxAfter;
  } cases[] = {
      {false, false, 0.93, 0, 44, 12, 6, 2, 16, 8, 0.93},   // 9.3 m, 14'40"
      {false, true, 3.0, 3.4, 30, 40, 8, 5, 12, 12, 3.4},   // MOD just below: it becomes the deepest point
      {false, true, 3.0, 3.6, 30, 35, 7, 5, 12, 12, 3.0},   // MOD far below: scale stays
      {false, true, 3.0, 2.0, 30, 35, 7, 5, 12, 12, 3.0},   // MOD above the deepest point
      {true, false, 1.0, 0, 700, 35, 7, 5, 240, 12, 1.0},    // 33 ft; 233 minutes in steps of 20
      {true, false, 16.0, 0, 3, 550, 11, 50, 3, 3, 16.0},    // beyond 500 ft: still steps of 50
  };
  for (const TCase& c : cases) {
    TProfileDive p;
    p.NitroxActive = c.nitrox;
    p.MaxPressure = c.maxBar;
    p.ModPressure = c.modBar;
    p.LastSample = c.lastSample;
    TProfileScale s = ComputeScales(p, c.imperial, 600, 300);
    SCOPED_TRACE(c.maxBar);
    EXPECT_EQ(s.DepthMax, c.depthMax);
    EXPECT_EQ(s.DepthTicks, c.depthTicks);
    EXPECT_EQ(s.DepthStep, c.depthStep);
    EXPECT_DOUBLE_EQ(s.MinutesMax, c.minutesMax);
    EXPECT_EQ(s.TimeTicks, c.timeTicks);
    EXPECT_DOUBLE_EQ(p.MaxPressure, c.maxAfter);
    EXPECT_DOUBLE_EQ(s.PxPerSample, 600 / c.minutesMax / 3);
    EXPECT_DOUBLE_EQ(s.PxPerUnit, 300.0 / c.depthMax);
  }
}

TEST(CursorMarker, PutsBackWhatItCovered) {
  // The framebuffer is shared, and a fixture test may have left its display hooks on it; with
  // empty hooks only the pixel memory takes part.
  Framebuffer().SetHooks({});
  TGraphics Graphics(Framebuffer());
  GraphicsInit(Graphics, false);
  // Neighbours differ by 7 along a row and by 3 down a column, modulo 16, so a background put back
  // one pixel off in either direction shows up.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Framebuffer().SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
  std::vector<uint8_t> before(Framebuffer().Row(0), Framebuffer().Row(0) + 640 * 480);
  TCursorMarker m;
  m.Reset();
  m.DrawAt(Graphics, 100, 100);
  // The pattern has 8 at this point, and 5, 15 and 13 at the next three, so each expected colour
  // proves that the marker was drawn there.
  EXPECT_EQ(Framebuffer().Pixel(100, 100), 4);  // the red cross at the hot spot
  EXPECT_EQ(Framebuffer().Pixel(100, 99), 4);
  EXPECT_EQ(Framebuffer().Pixel(84, 97), 10);   // first column, row -3
  EXPECT_EQ(Framebuffer().Pixel(108, 99), 12);  // last column, row -1
  // There is no Restore between the draws: each DrawAt has to put back what the marker covered at
  // its former place before it saves the new one.
  m.DrawAt(Graphics, 5, 2);  // reaches past the corner: taken as 0
  m.DrawAt(Graphics, 300, 300);
  m.Restore(Graphics);
  m.Restore(Graphics);  // once only
  std::vector<uint8_t> after(Framebuffer().Row(0), Framebuffer().Row(0) + 640 * 480);
  // All restored but the 100 colour-0 pixels that a reset puts at (20, 450) on the first draw.
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  // An upper bound, because a pixel whose pattern colour was already 0 does not count as changed.
  EXPECT_LE(changed, TCursorMarker::Points);
  // This area holds the marker places at (100, 100) and (300, 300) and leaves out the pixels at
  // (20, 450), so here not one pixel may differ. The place near the corner is covered by the count
  // above.
  for (int y = 80; y < 320; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << x << "," << y;
  Graphics.CloseGraph();
}

TEST(ComputerDisplay, StatusShapesClearEachOtherInEveryLayout) {
  Framebuffer().SetHooks({});
  TGraphics Graphics(Framebuffer());
  GraphicsInit(Graphics, false);
  EXPECT_EQ(DisplayLayout(0x30), 1);
  EXPECT_EQ(DisplayLayout(0xF8), 2);
  EXPECT_EQ(DisplayLayout(0x0D), 2);
  EXPECT_EQ(DisplayLayout(0x0E), 3);
  EXPECT_EQ(DisplayLayout(0x03), 0);
  TProfileDive p;
  p.LastSample = 2;
  p.NitroxActive = true;
  p.Samples[0].NoStopTime = 42;
  p.Samples[1].DecoLevel = 2;
  p.Samples[1].StopTime = 3;
  p.Samples[1].AscentTime = 7;
  p.Samples[1].NoStopTime = 42;
  TDive dive;
  auto draw = [&](int cursor) {
    TPanel panel;
    panel.Init(Graphics, 0, 0, 158, 80);
    panel.Draw();
    DrawComputerDisplay(panel, {p, dive, cursor, true, false});
    return std::vector<uint8_t>(Framebuffer().Row(0), Framebuffer().Row(0) + 640 * 81);
  };
  for (uint16_t flags : {0x03, 0x00, 0x08, 0x0E}) {
    SCOPED_TRACE(flags);
    dive.ModelFlags = flags;
    std::vector<uint8_t> clear = draw(0);
    std::vector<uint8_t> deco = draw(1);
    EXPECT_NE(clear, deco);
    // Over what the other state left, without a repaint of the panel, each state looks the same.
    TPanel panel;
    panel.Init(Graphics, 0, 0, 158, 80);
    DrawComputerDisplay(panel, {p, dive, 1, true, false});
    std::vector<uint8_t> again(Framebuffer().Row(0), Framebuffer().Row(0) + 640 * 81);
    EXPECT_EQ(again, deco);
    DrawComputerDisplay(panel, {p, dive, 0, true, false});
    std::vector<uint8_t> back(Framebuffer().Row(0), Framebuffer().Row(0) + 640 * 81);
    int differ = 0;
    for (size_t i = 0; i < back.size(); ++i) differ += back[i] != clear[i];
    EXPECT_EQ(differ, 0);
  }
  Graphics.CloseGraph();
}

TEST_F(ProfileWindowTest, ScalesAndLabelsOnVgaAndEga) {
  AddDive(TSquareDive{}, 1, 140000);
  for (bool ega : {false, true}) {
    SCOPED_TRACE(ega);
    StartGraphics(ega);
    TProfileWindow w(Graphics, Dives(), "C:\\LOGS\\DIVES.LOG");
    ShapeDive(w.Profile(), 44, 0.93);
    w.Open();
    EXPECT_EQ(w.RowBase, Graphics.GetMaxY() - 40);
    EXPECT_EQ(w.GraphPanel.Y2, Graphics.GetMaxY() - 90);
    EXPECT_EQ(w.Scale.DepthMax, 12);
    EXPECT_EQ(w.Scale.TimeTicks, 8);
    // Time labels 2' .. 14' under the mark area, white on black.
    for (int k = 1; k < 8; ++k) {
      int x = 40 + static_cast<int>(std::lround(k * 2 * w.Scale.PxPerSample * 3)) - 20;
      EXPECT_TRUE(ShowsText(x, w.RowBase + 3, FormatNumber(2 * k, 3, 0) + "'", 15, 0)) << k;
    }
    // Depth numbers in colour 3 left of the graph, one per interval.
    for (int k = 1; k <= 6; ++k) {
      int y = static_cast<int>(std::lround(k * w.DepthLabels.Height / 6.0 - 0.3)) + 90 - 8;
      EXPECT_GT(Count(3, y, 26, y + 7, 3), 5) << k;
    }
    // The frame of the graph, the curve in white, the buttons along the bottom.
    EXPECT_EQ(Px(Graphics.GetMaxX(), 150), 3);
    EXPECT_GT(Count(40, 91, Graphics.GetMaxX() - 1, w.GraphBottom - 1, 15), 100);
    EXPECT_TRUE(ShowsText(73, Graphics.GetMaxY() - 12, "Close", 0, 7));
    EXPECT_EQ(Px(618, Graphics.GetMaxY() - 18), 15);  // the right-arrow button's bevel
    Graphics.CloseGraph();
  }
}

TEST_F(ProfileWindowTest, WatermarkShowsInColourOneUnlessItsFileIsShort) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  // The picture has 80 bytes, or 640 one-bit pixels, per row and is read in blocks of 128 bytes; a
  // last part block is dropped. On a 480-row screen that is 299 * 80 / 128 = 186 blocks, or 23808
  // bytes.
  const int records = (Graphics.GetMaxY() - 90 - 90) * 80 / 128;
  for (int size : {records * 128, records * 128 - 1}) {
    SCOPED_TRACE(size);
    // All bits set, so every pixel the watermark reaches takes its colour. The temporary stream
    // closes at the end of the statement, so the file is complete before the window reads it.
    std::ofstream("QD.WAT", std::ios::binary) << std::string(static_cast<size_t>(size), '\xFF');
    // Width is 0 until Open has run. The second round redraws the same window, which shows that
    // the file is read again each time and that a short one clears WatermarkLoaded.
    if (w.GraphPanel.Width == 0) w.Open(); else w.Redraw();
    bool whole = size == records * 128;
    EXPECT_EQ(w.WatermarkLoaded, whole);
    EXPECT_EQ(Px(45, 95), whole ? 1 : 0);  // inside the graph, off the grid and the curve
    EXPECT_EQ(Px(10, 92), whole ? 1 : 0);  // and left of it
  }
}

TEST_F(ProfileWindowTest, DiveDataLinesInBothUnits) {
  AddDive(TSquareDive{}, 7, 140000);
  Book.At(0)->WaterTemp = 2650;
  Book.At(0)->Text1 = "Blue Hole, Dahab";
  SetLanguageStrings({{118, "No"}, {119, "Log"}, {122, "Site"}, {123, "Water"}});
  for (int units : {usMetric, usImperial}) {
    StartGraphics();
    TProfileWindow w(Graphics, Dives(), "C:\\LOGS\\DIVES.LOG");
    w.Services.Format.Units = units;
    w.Open();
    EXPECT_TRUE(ShowsText(475, 9, "No " + FormatDiveNumber(7), 8, 7));
    EXPECT_TRUE(ShowsText(475, 18, "Log DIVES.LOG", 8, 7));
    EXPECT_TRUE(ShowsText(475, 45, "Site Blue Hole, D ", 8, 7));  // 12 characters of the text
    EXPECT_TRUE(ShowsText(475, 54, units == usMetric ? "Water 27\xF8" "C (min)" : "Water 80\xF8" "F (min)", 8, 7));
    Graphics.CloseGraph();
  }
}

TEST_F(ProfileWindowTest, NitroxModLineAndMarkStrips) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  TProfileDive& p = w.Profile();
  ShapeDive(p, 90, 3.0);
  p.NitroxActive = true;
  p.ModPressure = 3.4;
  p.PpO2Limit = 1.4;
  p.Samples[30].PressureWord |= MarkRbt;
  w.Open();
  EXPECT_EQ(w.Scale.DepthMax, 40);
  int row = 90 + static_cast<int>(std::lround(3.4 * 10 * w.Scale.PxPerUnit));
  EXPECT_EQ(Px(60, row), 13);
  // RBT strip (the third): a thick mark at sample 30.
  int x = static_cast<int>(std::lround(30 * w.Scale.PxPerSample + 40)) - 1;
  EXPECT_EQ(Px(x + 1, w.StripTop + 20 + 4), 13);
  EXPECT_EQ(Px(x - 8, w.StripTop + 20 + 4), 0);  // the dotted line has gaps; no mark here
  // MOD 0.6 bar below: no line.
  p.ModPressure = 3.6;
  p.MaxPressure = 3.0;
  w.Redraw();
  EXPECT_EQ(w.Scale.DepthMax, 35);
  EXPECT_EQ(Count(300, 91, Graphics.GetMaxX() - 1, w.GraphBottom - 1, 13), 0);  // right of the marked segment
}

TEST_F(ProfileWindowTest, ComputerDisplayAtTheCursorInBothUnits) {
  AddDive(TSquareDive{}, 1, 140000);
  Book.At(0)->MaxDepth = 1234;
  auto tables = TTestTables().Write();
  for (int units : {usMetric, usImperial}) {
    SCOPED_TRACE(units);
    StartGraphics();
    TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
    w.Services.Format.Units = units;
    w.TableDirectory = tables->Path;
    ShapeDive(w.Profile(), 30, 1.25);
    w.Open();
    w.MoveCursor(7);
    bool imperial = units == usImperial;
    // Layout 0: depth at (10, 10), time at (122, 10), maximum depth at (10, 62), dark on light grey.
    EXPECT_TRUE(ShowsText(10, 10, imperial ? "  41" : " 12.5", 8, 7));
    EXPECT_TRUE(ShowsText(122, 10, "  2:", 8, 7));
    EXPECT_TRUE(ShowsText(10, 62, imperial ? "  41" : " 12.3", 8, 7));
    EXPECT_FALSE(ShowsText(130, 62, " 0:", 8, 7));
    w.RunModel();
    // After the model: the no-stop time right of the stop position.
    const TProfileSample& s = w.Profile().Samples[7];
    ASSERT_EQ(s.DecoLevel, 0);
    EXPECT_TRUE(ShowsText(130, 62, FormatNumber(s.NoStopTime, 2, 0) + ":", 8, 7));
    Graphics.CloseGraph();
  }
}

TEST_F(ProfileWindowTest, ModelRunsOncePerShownDive) {
  AddDive(TSquareDive{}, 1, 140000);
  AddDive(TSquareDive{}, 2, 140001);
  auto tables = TTestTables().Write();
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.TableDirectory = tables->Path;
  w.Open();
  auto* model = static_cast<TGraphButton*>(w.FullScreen.Child.get());
  while (model && model->Command != cmRunModel) model = static_cast<TGraphButton*>(model->Child.get());
  ASSERT_NE(model, nullptr);
  TEvent click;
  click.What = evMouseUp;
  click.Where = {model->X1 + 3, model->Y1 + 3};
  TEvent e = click;
  EXPECT_TRUE(w.HandleEvent(e));
  EXPECT_TRUE(w.ModelValid);
  EXPECT_TRUE(model->Disabled);
  EXPECT_TRUE(ShowsText(model->X1 + 7, model->Y1 + 6, "Model", 8, 7));
  EXPECT_GT(w.Profile().Samples[10].Saturation[0], 0);
  // The test's tables are not the shipped ones, so the values are not the computer's: the
  // message box says so.
  EXPECT_TRUE(ShowsText(w.MessageBox.X1 + 7, w.MessageBox.Y1 + 6, "Other tables!", Red, LightGray));
  e = click;
  w.HandleEvent(e);
  EXPECT_EQ(e.What, evMouseUp);  // not a command any more
  // Another dive: the model is new to it.
  TEvent down;
  down.What = evKeyDown;
  down.KeyCode = kbDown;
  w.HandleEvent(down);
  EXPECT_FALSE(w.ModelValid);
  EXPECT_FALSE(model->Disabled);
  EXPECT_TRUE(ShowsText(model->X1 + 7, model->Y1 + 6, "Model", 0, 7));
}

TEST_F(ProfileWindowTest, ModelOnTheShippedTablesShowsNoWarning) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.TableDirectory = NEREOLOG_TABLE_DIR;
  w.Open();
  w.RunModel();
  ASSERT_TRUE(w.ModelValid);
  const TPanel& box = w.MessageBox;
  EXPECT_EQ(Count(box.X1 + 2, box.Y1 + 2, box.X2 - 2, box.Y2 - 2, Red), 0);
}

TEST_F(ProfileWindowTest, KeysMoveTheCursorAndStepThroughTheDives) {
  AddDive(TSquareDive{}, 1, 140000);
  AddDive(TSquareDive{}, 2, 140001);
  TSquareDive shallow;
  shallow.DepthMetres = 6;
  AddDive(shallow, 3, 140002);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.Open();
  const int last = w.Profile().LastSample;
  struct TStep {
    uint16_t key;
    uint8_t shift;
    int cursor, focused, beeps;
  } steps[] = {
      {kbRight, 0, 1, 0, 0},      {kbCtrlRight, 0, 4, 0, 0}, {kbRight, kbCtrlShift, 7, 0, 0},
      {kbCtrlLeft, 0, 4, 0, 0},   {kbLeft, 0, 3, 0, 0},      {kbHome, 0, 0, 0, 0},
      {kbLeft, 0, 0, 0, 0},       {kbEnd, 0, last, 0, 0},    {kbCtrlRight, 0, last, 0, 0},
      {kbUp, 0, last, 0, 1},      {kbDown, 0, 0, 1, 1},      {kbDown, 0, 0, 2, 1},
      {kbDown, 0, 0, 2, 2},       {kbUp, 0, 0, 1, 2},
  };
  int beeps = Display->Beeps;
  for (const TStep& s : steps) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = s.key;
    e.ControlKeyState = s.shift;
    EXPECT_TRUE(w.HandleEvent(e));
    SCOPED_TRACE(s.key);
    EXPECT_EQ(w.Cursor, s.cursor);
    EXPECT_EQ(List().Focused, s.focused);
    EXPECT_EQ(Display->Beeps - beeps, s.beeps);
  }
  // The cursor line follows: one white column in the mark area at the cursor.
  w.MoveCursor(10);
  int x = 39 + static_cast<int>(std::lround(10 * w.Scale.PxPerSample - 0.3));
  EXPECT_EQ(Px(x, w.GraphBottom + 3) ^ Px(x - 1, w.GraphBottom + 3), 15);
  EXPECT_EQ(Count(40, w.StripTop + 7, Graphics.GetMaxX() - 1, w.StripTop + 7, 15), 1);
  TEvent esc;
  esc.What = evKeyDown;
  esc.KeyCode = kbEsc;
  EXPECT_FALSE(w.HandleEvent(esc));
}

TEST_F(ProfileWindowTest, MouseClicksPlaceTheCursor) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  ShapeDive(w.Profile(), 60, 2.0);
  w.Open();
  const double px = w.Scale.PxPerSample;
  struct TCase {
    int x, y, cursor;
  } cases[] = {
      {39 + static_cast<int>(std::lround(20 * px)), 200, 20},  // on the graph
      {10, 200, 0},                                             // the depth-label column
      {600, w.RowBase, 60},                                     // right of the curve, bottom of the mark area
      {300, w.RowBase + 1, 60},                                 // below the mark area: ignored
      {300, 89, 60},                                            // above the graph: ignored
  };
  for (const TCase& c : cases) {
    TEvent e;
    e.What = evMouseDown;
    e.Buttons = mbLeftButton;
    e.Where = {c.x, c.y};
    w.HandleEvent(e);
    EXPECT_EQ(w.Cursor, c.cursor) << c.x << "," << c.y;
  }
}

TEST_F(ProfileWindowTest, ShowProfileWindowRunsUntilEscAndLeavesTextMode) {
  AddDive(TSquareDive{}, 1, 140000);
  AddDive(TSquareDive{}, 2, 140001);
  // Only GraphicsInit, because ShowProfileWindow enters the graphics screen itself. The keys are
  // queued beforehand since the call returns only when the window closes.
  GraphicsInit(Graphics, false);
  Display->PushKey(kbDown);
  Display->PushKey(kbRight);
  Display->PushKey(kbEsc);
  Display->PushKey(kbLeft);  // after the window: stays for the program
  EXPECT_TRUE(ShowProfileWindow(Graphics, Dives(), "DIVES.LOG"));
  EXPECT_FALSE(Framebuffer().IsGraphics());
  EXPECT_EQ(List().Focused, 1);
  TDisplayEvent left;
  EXPECT_TRUE(CurrentDisplay().NextEvent(left));
  EXPECT_EQ(left.KeyCode, kbLeft);
}

// The picture of a dive is, byte for byte, the last frame that the headless display shows of the
// window for the same dive (with and without the model), and a dive without profile has none.
TEST_F(ProfileWindowTest, APictureIsTheWindowsLastFrame) {
  AddDive(TSquareDive{}, 1, 140000);
  AddDive(TSquareDive{.DepthMetres = 0, .Stops = {}}, 2, 140001);
  auto tables = TTestTables().Write();
  const auto snapshots = Dir / "snapshots";
  std::filesystem::create_directories(snapshots);
  setenv("NEREOLOG_SNAPSHOTS", snapshots.c_str(), 1);
  GraphicsInit(Graphics, false);
  auto lastFrame = [&] {
    std::filesystem::path last;
    for (const auto& entry : std::filesystem::directory_iterator(snapshots))
      if (entry.path().filename().string().rfind("gfx-", 0) == 0 && entry.path() > last) last = entry.path();
    std::ifstream in(last, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<uint8_t> withoutModel;
  for (bool model : {false, true}) {
    std::filesystem::current_path(tables->Path);  // the window's model reads the tables from here
    if (model) Display->PushKey('m');
    Display->PushKey(kbEsc);
    ASSERT_TRUE(ShowProfileWindow(Graphics, Dives(), "DIVES.LOG"));
    std::vector<uint8_t> png;
    EXPECT_EQ(ProfilePicturePng(Graphics, Dives(), "DIVES.LOG", TFormatSettings(), model, tables->Path, png), "");
    EXPECT_FALSE(Framebuffer().IsGraphics());
    EXPECT_GT(png.size(), 1000u);
    EXPECT_EQ(png, lastFrame()) << (model ? "with" : "without") << " the model";
    if (model) {
      EXPECT_NE(png, withoutModel) << "the model's values show";
    }
    withoutModel = png;
  }
  unsetenv("NEREOLOG_SNAPSHOTS");
  std::filesystem::current_path(Dir);
  List().FocusItem(1);
  std::vector<uint8_t> none;
  EXPECT_EQ(ProfilePicturePng(Graphics, Dives(), "DIVES.LOG", TFormatSettings(), false, tables->Path, none),
            "the dive has no profile");
}

TEST_F(ProfileWindowTest, ADiveWithoutProfileClosesAfterOnePoll) {
  AddDive(TSquareDive{.DepthMetres = 0, .Stops = {}}, 1, 140000);
  GraphicsInit(Graphics, false);
  Display->PushKey(kbRight);
  Display->PushKey(kbLeft);
  EXPECT_TRUE(ShowProfileWindow(Graphics, Dives(), "DIVES.LOG"));
  EXPECT_FALSE(Framebuffer().IsGraphics());
  TDisplayEvent left;
  EXPECT_TRUE(CurrentDisplay().NextEvent(left));  // only the first key was read
  EXPECT_EQ(left.KeyCode, kbLeft);
}

TEST_F(ProfileWindowTest, PrintButtonCallsTheHookWithTheMessageBox) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.Open();
  TEvent print;
  print.What = evCommand;
  print.Command = cmProfilePrint;
  // Services.Print is still an empty function here, and calling one would throw; the command must
  // check for that first.
  w.HandleEvent(print);  // no hook: nothing
  TPanel* got = nullptr;
  w.Services.Print = [&](TPanel& box) {
    got = &box;
    box.Text(7, 6, "Printing");
  };
  // The event is filled in again because the first HandleEvent may have changed it.
  print.What = evCommand;
  print.Command = cmProfilePrint;
  w.HandleEvent(print);
  EXPECT_EQ(got, &w.MessageBox);
  EXPECT_EQ(w.MessageBox.X1, w.FullScreen.Child->Child->X2 + 2);  // after the Print button
  EXPECT_EQ(w.MessageBox.X2, 616);
  // The rectangle includes its corners, so its width is 614 - (X1 + 2) + 1 = 614 - X1 - 1, and the
  // height follows the same way. All of it in colour 7 means that no pixel of the hook's text
  // remains.
  EXPECT_EQ(Count(w.MessageBox.X1 + 2, w.MessageBox.Y1 + 2, 614, Graphics.GetMaxY() - 2, 7),
            (614 - w.MessageBox.X1 - 1) * (Graphics.GetMaxY() - 2 - w.MessageBox.Y1 - 1));  // cleared afterwards
}

TEST_F(ProfileWindowTest, F1ShowsTheHelpOverTheScreenUntilAKeyAndPutsBackWhatItCovered) {
  AddDive(TSquareDive{}, 1, 140000);
  StartGraphics();
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.Open();
  auto pixels = [this] {
    std::vector<int> p;
    for (int y = 0; y <= Graphics.GetMaxY(); ++y)
      for (int x = 0; x <= Graphics.GetMaxX(); ++x) p.push_back(Px(x, y));
    return p;
  };
  const std::vector<int> before = pixels();
  TEvent f1;
  f1.What = evKeyDown;
  f1.KeyCode = kbF1;
  w.HandleEvent(f1);  // no help text: nothing
  EXPECT_EQ(pixels(), before);

  // The text in a panel at the top, key names in red; the closing key does nothing else.
  w.Services.HelpText = "The profile window\n~Esc~  back";
  bool shown = false;
  // The display calls this when the window waits for input, so the pixels are examined while the
  // help is up. Esc is pushed even if the text is wrong: the test then fails at the check of shown
  // instead of waiting for a key.
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (shown) return;
    // The ~ signs take no room: Esc starts at column 24, and after three letters and two spaces
    // back stands five cells further. Lines are 10 pixels apart.
    shown = ShowsText(24, 14, "The profile window", 0, 7) && ShowsText(24, 24, "Esc", 4, 7) &&
            ShowsText(24 + 5 * 8, 24, "back", 0, 7);
    d.PushKey(kbEsc);
  };
  // True although Esc was pressed: the help takes the key, which would otherwise close the window.
  EXPECT_TRUE(w.HandleEvent(f1));
  EXPECT_TRUE(shown);
  EXPECT_EQ(pixels(), before);
}

// T shows the dive's words while the screen is in text mode and gives back the screen as it was;
// the window draws on as if nothing had happened, and closes when graphics cannot come back.
TEST_F(ProfileWindowTest, TheWordsKeyLeavesGraphicsForTheTextAndComesBack) {
  AddDive(TSquareDive{}, 1, 140000);
  auto pixels = [this] {
    std::vector<int> p;
    for (int y = 0; y <= Graphics.GetMaxY(); ++y)
      for (int x = 0; x <= Graphics.GetMaxX(); ++x) p.push_back(Px(x, y));
    return p;
  };
  TEvent t;
  t.What = evKeyDown;
  t.KeyCode = 't';
  StartGraphics();
  std::vector<int> stepped;
  {
    TProfileWindow plain(Graphics, Dives(), "DIVES.LOG");
    plain.Open();
    EXPECT_TRUE(plain.HandleEvent(t));  // without the hook: nothing
    plain.MoveCursor(5);
    stepped = pixels();
  }
  TProfileWindow w(Graphics, Dives(), "DIVES.LOG");
  w.Open();
  const std::vector<int> before = pixels();
  std::vector<std::string> told;
  w.Services.ShowWords = [&](const std::vector<std::string>& lines) {
    EXPECT_FALSE(Framebuffer().IsGraphics());
    told = lines;
  };
  t.KeyCode = 'T';
  EXPECT_TRUE(w.HandleEvent(t));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0].rfind("Dive 1, ", 0), 0u) << told[0];
  EXPECT_TRUE(Framebuffer().IsGraphics());
  EXPECT_EQ(pixels(), before);
  w.MoveCursor(5);
  EXPECT_EQ(pixels(), stepped);

  w.Services.ShowWords = [](const std::vector<std::string>&) {
    TFramebuffer::THooks refuse = DisplayGraphicsHooks();
    refuse.Enter = [](std::string& error) {
      error = "the window system went away";
      return false;
    };
    Framebuffer().SetHooks(refuse);
  };
  EXPECT_FALSE(w.HandleEvent(t));
  EXPECT_FALSE(Framebuffer().IsGraphics());
  Framebuffer().SetHooks(DisplayGraphicsHooks());
}

}  // namespace
