/*
 * Checks the statistics charts, from the choice of an axis scale up to the finished screen. The
 * screen tests fill a logbook through Add, start graphics on a headless display and open the
 * charts on both; what was drawn is then read back as pixels from the shared framebuffer. The
 * language texts, the display and its hooks live outside the fixture, so SetUp installs them
 * before each test, and TearDown closes the graphics and empties the texts again.
 */
#include "profile/ui/statcharts.h"

#include <gtest/gtest.h>

#include <map>

#include "graphics/screen.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "resources/lang/qd/texts.h"

namespace {

class StatChartsTest : public testing::Test {
 protected:
  void SetUp() override {
    Display = &UseHeadlessDisplay();
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    // The tildes mark a button's hot key. The print test sends 'p', so the P has to stay marked
    // here.
    std::map<int, std::string> texts = {
        {StrCloseButton, "~C~lose"},  {StrPrintButton, "~P~rint"},  {StrChartsShowDive, "~S~how dive"},
        {StrDivePageDive, "Dive "},   {StrDateFormat, "dd/mm/yyyy"}, {StrPlanMinutes, "min"},
        {StrRecordDives, "dives"},    {StrRecordDays, "days"},      {StrChartsNotGiven, "not given:"},
        {StrChartsDepth, "Maximum depth"}};
    const char* names[StatRecordCount] = {"Deepest dive", "Longest dive",     "Coldest dive", "Most dives in a day",
                                          "Longest series of days", "Time under water", "First dive", "Last dive"};
    // The record names have consecutive string numbers, so the order of names must be that of the
    // record constants: srTotalTime is 5 and gets "Time under water".
    for (int k = 0; k < StatRecordCount; ++k) texts[StrRecordFirst + k] = names[k];
    SetLanguageStrings(texts);
  }
  void TearDown() override {
    // The display outlives the test body, while a feeder may hold references to the body's local
    // variables, so it must not stay set.
    Display->Feeder = nullptr;
    Graphics.CloseGraph();
    SetLanguageStrings({});
  }
  // A dive on the given day of June 2024.
  void Add(int day, int16_t depth, int16_t minutes, const std::string& place = "") {
    auto dive = std::make_unique<TDive>();
    dive->DiveNumber = static_cast<int16_t>(Book.Count() + 1);
    dive->Date = DayNumber(day, 6, 2024);
    // Rising start times keep two dives of the same day apart and in the order they were added.
    dive->StartTime = static_cast<uint16_t>(600 + Book.Count());
    // Depths are in centimetres: 3950 is shown as 39.5 m.
    dive->MaxDepth = depth;
    dive->DiveTime = minutes;
    dive->Text1 = place;
    Book.Insert(std::move(dive));
  }
  void StartGraphics(bool ega = false) {
    GraphicsInit(Graphics, ega);
    ASSERT_TRUE(EnterGraphicsScreen(Graphics));
  }
  static TEvent Key(uint16_t key) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = key;
    return e;
  }
  // The heights of the bars of one colour in a panel, left to right (right of the scale).
  static std::vector<int> BarHeights(const TPanel& p, int colour) {
    // Each column is reduced to its number of pixels in the colour, and a bar is recorded at its
    // first column after a gap. Columns of 0, 5, 5, 0, 3 pixels give {5, 3}. A class without dives
    // leaves no entry, so an index counts the visible bars, not the classes.
    std::vector<int> heights;
    bool inBar = false;
    for (int x = p.X1 + 26; x < p.X2; ++x) {
      int h = 0;
      for (int y = p.Y1 + 1; y < p.Y2; ++y) h += Framebuffer().Pixel(x, y) == colour;
      if (h > 0 && !inBar) heights.push_back(h);
      inBar = h > 0;
    }
    return heights;
  }

  THeadlessDisplay* Display = nullptr;
  TLogbook Book;
  TGraphics Graphics{Framebuffer()};
};

TEST(ChartScale, NiceStepsOfAtMostFiveThatReachTheTop) {
  // A top of 7 takes steps of 2 and needs 4 of them, reaching 8. For 101, steps of 20 would need
  // 6, one too many, so the step becomes 50 and 3 of them reach 150. Even a top of 0 gets one
  // step, so the scale is never without height.
  const struct {
    double Top;
    double Step;
    int Ticks;
  } cases[] = {{0, 1, 1}, {0.5, 1, 1}, {3, 1, 3}, {5, 1, 5}, {7, 2, 4}, {12, 5, 3}, {100, 20, 5}, {101, 50, 3}};
  for (const auto& c : cases) {
    TChartScale s = ChartScaleOf(c.Top);
    EXPECT_EQ(s.Step, c.Step) << c.Top;
    EXPECT_EQ(s.Ticks, c.Ticks) << c.Top;
  }
}

TEST_F(StatChartsTest, ChartsShowTheFiguresAndTheRecordsNameTheirDives) {
  // 20 years of one dive each: the chart keeps the last 16.
  for (int year = 2001; year <= 2020; ++year) {
    auto dive = std::make_unique<TDive>();
    dive->Date = DayNumber(1, 1, year);
    // The dive times run from 11 minutes in 2001 to 30 in 2020, which gives each year its own
    // value and a sum of 410.
    dive->DiveTime = static_cast<int16_t>(year - 1990);
    Book.Insert(std::move(dive));
  }
  TStatFigures f = ComputeStatFigures(Book, TFormatSettings{});
  std::array<TBarChart, ChartCount> charts = ChartsOf(f, TFormatSettings{});
  ASSERT_EQ(charts[0].Labels.size(), 16u);
  // The last 16 of the years up to 2020 begin with 2005.
  EXPECT_EQ(charts[0].Labels.front(), "2005");
  EXPECT_EQ(charts[0].Series[0].Values.back(), 1);
  EXPECT_DOUBLE_EQ(charts[0].Series[1].Values.back(), 30 / 60.0);  // hours
  EXPECT_EQ(charts[1].Labels.size(), 12u);
  EXPECT_EQ(charts[1].Series[0].Values[0], 20);  // all in January
  EXPECT_EQ(charts[2].Labels, (std::vector<std::string>{"0-10", "10-20", "20-30", "30-40", "40-50", ">50"}));
  EXPECT_EQ(charts[2].WithoutValue, 20);  // no depth given
  TFormatSettings imperial(usImperial);
  EXPECT_EQ(ChartsOf(f, imperial)[2].Labels.back(), ">150");
  EXPECT_EQ(charts[4].Labels.size(), 0u);  // no temperatures

  // Twenty dives are in the book already, so Add numbers this one 21, the "Dive 0021" expected
  // below.
  Add(14, 3950, 61, "Blue Hole, Dahab");
  TStatFigures g = ComputeStatFigures(Book, TFormatSettings{});
  const int deepest = g.Records[srDeepest].Dive;
  ASSERT_GE(deepest, 0);
  EXPECT_EQ(RecordLine(g, srDeepest, Book, TFormatSettings{}, 75),
            "Deepest dive              39.5 m  Dive 0021  14/06/2024  Blue Hole, Dahab");
  // 3950 cm are 129.6 feet, rounded to 130.
  EXPECT_EQ(RecordLine(g, srDeepest, Book, imperial, 75).substr(23, 15), "   130 ft  Dive");
  EXPECT_EQ(RecordLine(g, srColdest, Book, TFormatSettings{}, 75), "Coldest dive                   -");
  // 410 minutes from the yearly dives and 61 from the last one make 471, or 7:51 hours.
  EXPECT_EQ(RecordLine(g, srTotalTime, Book, TFormatSettings{}, 75).substr(22), "    7:51 h  21 dives");
  EXPECT_EQ(RecordLine(g, srDeepest, Book, TFormatSettings{}, 40).size(), 40u);  // cut, not wrapped
}

TEST_F(StatChartsTest, BarsStandAsHighAsTheirCountOnTheScale) {
  Add(1, 900, 30);   // 0..10 m
  Add(2, 1500, 35);  // three of 10..20 m
  Add(3, 1600, 42);
  Add(4, 1700, 45);
  Add(5, 4500, 65);  // 40..50 m
  StartGraphics();
  TStatCharts charts(Graphics, Book, "JUNE.LOG");
  charts.Open();
  // 1, 3 and 1 dives on a scale of three steps of one: the tallest reaches the top of the scale.
  const TPanel& depth = charts.ChartPanels[2];
  std::vector<int> heights = BarHeights(depth, LightBlue);
  // Only the classes holding dives show the colour, so the heights come from 0..10, 10..20 and
  // 40..50 m.
  ASSERT_EQ(heights.size(), 3u);
  const int scale = depth.Height - 13 - 28;
  EXPECT_EQ(heights[1], scale);
  // Heights are whole pixels, hence the tolerance of one.
  EXPECT_NEAR(heights[0], scale / 3.0, 1);
  EXPECT_EQ(heights[2], heights[0]);
  // Dive times 30, 35, 42, 45, 65: 20..30, 30..40, 40..50 twice, > 60.
  std::vector<int> times = BarHeights(charts.ChartPanels[3], Brown);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_EQ(times[2], depth.Height - 13 - 28);
  EXPECT_NEAR(times[0], times[2] / 2.0, 1);
}

TEST_F(StatChartsTest, KeysChooseARecordAndEnterGoesToItsDive) {
  Add(1, 900, 30);
  Add(2, 2500, 55);
  Add(2, 1200, 40);
  StartGraphics();
  TStatCharts charts(Graphics, Book, "JUNE.LOG");
  charts.Open();
  // Beeps are compared with this count, so that one made while opening does not matter.
  int beeps = Display->Beeps;
  // The time under water names no dive: Enter there only beeps.
  TEvent e = Key(kbEnd);
  EXPECT_TRUE(charts.HandleEvent(e));
  for (int k = 0; k < 2; ++k) {
    e = Key(kbUp);
    charts.HandleEvent(e);
  }
  EXPECT_EQ(charts.Selected, srTotalTime);
  e = Key(kbEnter);
  // HandleEvent returns true while the screen stays open and false once it is to close; Chosen
  // then holds the dive's index in the book, or -1.
  EXPECT_TRUE(charts.HandleEvent(e));
  EXPECT_EQ(Display->Beeps, beeps + 1);
  EXPECT_EQ(charts.Chosen, -1);
  // The busiest day is the second, from its first dive.
  e = Key(kbHome);
  charts.HandleEvent(e);
  for (int k = 0; k < srBusiestDay; ++k) {
    e = Key(kbDown);
    charts.HandleEvent(e);
  }
  e = Key(kbEnter);
  EXPECT_FALSE(charts.HandleEvent(e));
  EXPECT_EQ(charts.Chosen, 1);

  // A double click on a record's line goes to its dive; Esc leaves without one.
  TStatCharts again(Graphics, Book, "JUNE.LOG");
  again.Open();
  TEvent click;
  click.What = evMouseDown;
  // Record lines are 10 rows high and start 15 rows below the panel's top. The 4 puts the click
  // inside the line, here 29 rows down.
  click.Where = {100, again.RecordsPanel.Y1 + 15 + srLongest * 10 + 4};
  EXPECT_TRUE(again.HandleEvent(click));
  EXPECT_EQ(again.Selected, srLongest);
  click.Double = true;
  EXPECT_FALSE(again.HandleEvent(click));
  // The longest dive is the one of 55 minutes, at index 1.
  EXPECT_EQ(again.Chosen, 1);
  TStatCharts third(Graphics, Book, "JUNE.LOG");
  third.Open();
  e = Key(kbEsc);
  EXPECT_FALSE(third.HandleEvent(e));
  EXPECT_EQ(third.Chosen, -1);
}

TEST_F(StatChartsTest, PrintHandsTheMessageBoxToTheHookAndPrintsNoChoiceAmongTheRecords) {
  Add(1, 900, 30);
  StartGraphics();
  TStatCharts charts(Graphics, Book, "JUNE.LOG");
  charts.Open();
  const TPanel& records = charts.RecordsPanel;
  // The marker of the chosen record is drawn in yellow, so counting the yellow pixels tells
  // whether it is on the screen.
  auto markers = [&] {
    int n = 0;
    for (int y = records.Y1; y <= records.Y2; ++y)
      for (int x = records.X1; x <= records.X2; ++x) n += Framebuffer().Pixel(x, y) == Yellow;
    return n;
  };
  const int shown = markers();
  EXPECT_GT(shown, 0);
  TPanel* box = nullptr;
  // No count can give -1, so a hook that is never called fails the check below.
  int printedMarkers = -1;
  charts.Services.Print = [&](TPanel& panel) {
    box = &panel;
    // The hook runs inside HandleEvent, so this counts what is on the screen at the moment of
    // printing.
    printedMarkers = markers();
  };
  TEvent print = Key('p');
  EXPECT_TRUE(charts.HandleEvent(print));  // the Print button's hot key
  EXPECT_EQ(box, &charts.MessageBox);
  EXPECT_EQ(printedMarkers, 0);
  EXPECT_EQ(markers(), shown);
}

TEST_F(StatChartsTest, TheScreenRunsUntilADiveIsChosenAndFitsTheEgaScreenAboveItsButtons) {
  Add(1, 900, 30);
  Add(3, 2500, 55);
  GraphicsInit(Graphics, true);
  int keys = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    // The first call moves from the deepest to the longest dive; the second finds keys at 2 and
    // presses Enter; later calls push nothing.
    if (keys++ == 0) d.PushKey(kbDown);  // the longest dive
    else if (keys == 2) d.PushKey(kbEnter);
  };
  TChartServices services;
  TResult<int> chosen = ShowStatisticsCharts(Graphics, Book, "JUNE.LOG", services);
  ASSERT_TRUE(chosen) << chosen.Error();
  EXPECT_EQ(chosen.Value(), 1);

  StartGraphics(true);
  TStatCharts charts(Graphics, Book, "JUNE.LOG");
  charts.Open();
  // The screen dump prints the rows above the last 24: everything but the buttons.
  EXPECT_EQ(charts.RecordsPanel.Y2, Graphics.GetMaxY() - 24);
  for (const TPanel& p : charts.ChartPanels) EXPECT_LT(p.Y2, charts.RecordsPanel.Y1);
  EXPECT_EQ(charts.MessageBox.Y1, Graphics.GetMaxY() - 18);
  // 9 m and 25 m fall into different classes, one bar each.
  EXPECT_EQ(BarHeights(charts.ChartPanels[2], LightBlue).size(), 2u);
}

}  // namespace
