// Dives, Plan... as a user drives it: the dialog with its units and mix, the table, the plan after
// the focused dive and its profile with the model already run; the texts of the dialogs in every
// language within their dialogs.
#include "qd/plandialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "graphics/screen.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "profile/tablefile.h"
#include "qd/testing.h"
#include "resources/lang/qd/texts.h"

namespace {

namespace fs = std::filesystem;

class QdPlan : public TQdGraphicsProgramTest {
 protected:
  // Dive 1 without a profile, dive 2 a deep dive with one.
  void WriteLogbook() {
    TLogbook book;
    auto byHand = std::make_unique<TDive>();
    byHand->Date = 155745;
    byHand->StartTime = 600;
    byHand->DiveNumber = 1;
    book.Insert(std::move(byHand));
    TDiveShape deep;
    deep.Legs = {{4.0, 2, 23}, {0.6, 1, 3}, {0.3, 1, 10}, {0, 1, 0}};
    deep.Start = RestedStart(1);
    deep.ModelCode = 0xF2;
    std::unique_ptr<TDive> d = BuildDive(deep);
    d->Date = 155745;
    d->StartTime = 660;
    d->DiveNumber = 2;
    book.Insert(std::move(d));
    ASSERT_EQ(WriteLogbookFile("DIVES.LOG", book).Error(), "");
    Settings.FileName = "DIVES.LOG";
  }
  void Run() {
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
    App->Run();
  }
  void OpenPlanDialog() {
    Display->PushKey(kbAltD);
    Display->PushText("l");
  }
};

TEST_F(QdPlan, ThePlanAfterTheFocusedDiveOpensItsProfileWithTheModelRun) {
  WriteLogbook();
  OpenPlanDialog();
  Display->PushKey(kbAltD);  // depth
  Display->PushText("30");
  Display->PushKey(kbAltB);  // bottom time
  Display->PushText("25");
  Display->PushKey(kbAltA);  // after the focused dive (dive 2)
  Display->PushKey(kbEnter);
  enum { Dialog, Profile, Done } step = Dialog;
  int modelColoured = 0, waits = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (step == Dialog) {
      EXPECT_TRUE(d.Shows("Dive plan"));
      EXPECT_TRUE(d.Shows("30 m, 25 min, air, water 20 °C"));
      EXPECT_TRUE(d.Shows("after dive 2, surface interval 1:00"));
      EXPECT_TRUE(d.Shows("No-stop bottom time at this depth"));
      EXPECT_TRUE(d.Shows("exceeded by "));
      EXPECT_TRUE(d.Shows("the surface interval are assumed"));
      step = Profile;
      d.PushKey(kbAltR);
    } else if (step == Profile && !Framebuffer().IsGraphics() && ++waits < 10) {
      d.PushKey(kbCtrlLeft);  // nothing to do while the dialog closes; at sample 0 in the profile
    } else if (step == Profile && Framebuffer().IsGraphics()) {
      // The saturation bars are coloured only once the model has run.
      for (int y = 6; y <= 66; ++y)
        for (int x = 335; x <= 460; ++x) {
          int c = Framebuffer().Pixel(x, y);
          modelColoured += c == 2 || c == 4 || c == 5;
        }
      step = Done;
      d.PushKey(kbEsc);
    }
  };
  Run();
  EXPECT_EQ(step, Done);
  EXPECT_GT(modelColoured, 0);
  EXPECT_FALSE(Framebuffer().IsGraphics());
  EXPECT_EQ(App->Files.Logbook->Count(), 2) << "the plan is not a dive of the logbook";
}

// The numbers are those of the planner's table for the same setting (what qdlog plan --table
// prints), each under the other with its minutes right-aligned.
TEST_F(QdPlan, TheTableShowsThePlannersNumbersAligned) {
  WriteLogbook();
  OpenPlanDialog();
  Display->PushKey(kbAltN);  // the no-stop table
  Display->PushKey(kbEnter);
  TPlanChoice table;
  table.What = 0;
  TPlanRequest q;
  ASSERT_EQ(PlanRequestOf(table, TFormatSettings{}, nullptr, q), 0);
  const std::vector<TNoStopEntry> entries = NoStopTable(q, false);
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(d.Shows("No-stop bottom times"));
    EXPECT_TRUE(d.Shows("rested, first dive"));
    EXPECT_TRUE(d.Shows("air, water 20 °C"));
    EXPECT_TRUE(d.Shows("Descent 20 m/min, ascent 10 m/min, work class 1"));
    for (const TNoStopEntry& e : entries) {
      char row[40];
      std::snprintf(row, sizeof row, "%3ld m    %s%2d min", std::lround(e.Pressure * 10), e.OrMore ? "≥" : " ",
                    e.Minutes);
      EXPECT_TRUE(d.Shows(row)) << row << "\n" << d.Dump();
    }
  };
  Run();
  EXPECT_TRUE(seen);
}

// The fields show their units, and the mix typed in is the plan's.
TEST_F(QdPlan, TheDialogShowsUnitsAndTakesTheMix) {
  WriteLogbook();
  App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  auto shows = [this](const char* text) { return [this, text] { return Display->Shows(text); }; };
  auto open = [](THeadlessDisplay& d) {
    d.PushKey(kbAltD);
    d.PushText("l");
  };
  auto oxygen = [](const char* percent) {
    return [percent](THeadlessDisplay& d) {
      d.PushKey(kbAltO);
      d.PushText(percent);
      d.PushKey(kbEnter);
    };
  };
  RunSteps({
      {[] { return true; }, open},
      {shows("Plan a dive"),
       [&](THeadlessDisplay& d) {
         // Each field's unit right of it.
         for (auto [label, unit] : {std::pair{"Depth", "m"}, {"Bottom time", "min"}, {"Water temperature", "°C"},
                                    {"Oxygen in the mix", "%"}, {"Surface interval", "h:mm"}}) {
           int y = 0;
           while (y < 25 && d.Row(y).find(label) == std::string::npos) ++y;
           EXPECT_NE(d.Row(y).find(std::string(" ") + unit + " "), std::string::npos) << label << "\n" << d.Dump();
         }
         oxygen("32")(d);
       }},
      {shows("18 m, 30 min, nitrox 32 %, water 20 °C"), [](THeadlessDisplay& d) { d.PushKey(kbEsc); }},
      {[&] { return !Display->Shows("Dive plan"); }, open},
      {shows("Plan a dive"), oxygen("33")},
      {shows("The oxygen of the mix must be"), [](THeadlessDisplay& d) { d.PushKey(kbEnter); }},
      {[&] { return !Display->Shows("The oxygen of the mix"); }, [](THeadlessDisplay& d) { d.PushKey(kbAltX); }},
  });
}

TEST_F(QdPlan, AfterADiveWithoutProfileSaysWhy) {
  WriteLogbook();
  // Moves the focus away from dive 2, whose profile would make the plan possible.
  Display->PushKey(kbHome);  // dive 1, entered by hand
  OpenPlanDialog();
  Display->PushKey(kbAltA);
  Display->PushKey(kbEnter);
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(d.Shows("has no profile"));
  };
  Run();
  EXPECT_TRUE(seen);
}

TEST(PlanRequest, RefusesWhatThePlannerCannotTake) {
  const TFormatSettings metric;
  TPlanChoice c;
  TPlanRequest q;
  q.Tables = fs::path(QD_LANGUAGE_FILE).parent_path().string();
  c.Depth = 0;
  EXPECT_EQ(PlanRequestOf(c, metric, nullptr, q), StrPlanBadDepth);
  c.What = 0;
  EXPECT_EQ(PlanRequestOf(c, metric, nullptr, q), 0) << "the table needs no depth";
  c.After = 1;
  c.Interval = 0;
  EXPECT_EQ(PlanRequestOf(c, metric, nullptr, q), StrPlanNoProfile);
  c = TPlanChoice{};
  c.Minutes = static_cast<int16_t>(NoValue);
  EXPECT_EQ(PlanRequestOf(c, metric, nullptr, q), StrPlanBadTime);
  c = TPlanChoice{};
  for (int16_t oxygen : {int16_t{20}, int16_t{23}, int16_t{52}, NoValue}) {
    c.Oxygen = oxygen;
    EXPECT_EQ(PlanRequestOf(c, metric, nullptr, q), StrPlanBadOxygen) << oxygen;
  }
  // After a dive: the interval, and the nitrox mode of that dive's computer.
  TDiveShape air;
  air.Legs = {{2.0, 2, 20}, {0, 1, 0}};
  air.Start = RestedStart(1);
  air.ModelCode = 0x03;
  const std::unique_ptr<TDive> logged = BuildDive(air);
  c = TPlanChoice{};
  c.After = 1;
  c.Interval = 0;
  EXPECT_EQ(PlanRequestOf(c, metric, logged.get(), q), StrPlanBadInterval);
  c.Interval = 60;
  c.Oxygen = 32;
  EXPECT_EQ(PlanRequestOf(c, metric, logged.get(), q), StrPlanNoNitrox);
  c.Oxygen = 21;
  EXPECT_EQ(PlanRequestOf(c, metric, logged.get(), q), 0);
  EXPECT_EQ(q.Computer.ModelCode, 0x03) << "the plan runs on that dive's computer";
  // Feet and degrees Fahrenheit as the fields show them: 100 ft is 100 / 33 bar, as qdlog takes it.
  const TFormatSettings imperial(usImperial);
  c = TPlanChoice{};
  c.Depth = FromDisplay(imperial, 100, cvLength);
  c.Water = FromDisplay(imperial, 68, cvTemperature);
  ASSERT_EQ(PlanRequestOf(c, imperial, nullptr, q), 0);
  EXPECT_DOUBLE_EQ(q.Pressure, 100 / 33.0);
  EXPECT_DOUBLE_EQ(q.Computer.WaterTemp, 20.0);
}

// Every text the table's and the plan's dialogs show lies within the dialog, above its buttons,
// in each language: a long plan after a dive, on nitrox beyond its depth, in both units.
class QdPlanTexts : public TQdProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QdPlanTexts, FitTheirDialogs) {
  const std::string name = std::string("QD.") + GetParam();
  fs::copy_file(fs::path(QD_LANGUAGE_FILE).parent_path() / name, name, fs::copy_options::overwrite_existing);
  if (name != "QD.E") fs::remove("QD.E");  // no falling back to English unnoticed
  TResult<> loaded = Language().Load(static_cast<unsigned>(std::string("EFDIS").find(GetParam())));
  ASSERT_TRUE(loaded) << loaded.Error();
  const fs::path dist = fs::path(QD_LANGUAGE_FILE).parent_path();
  TDiveShape deep;
  deep.Legs = {{4.0, 2, 23}, {0.6, 1, 3}, {0.3, 1, 10}, {0, 1, 0}};
  deep.Start = RestedStart(1);
  deep.ModelCode = 0xF2;
  const std::unique_ptr<TDive> logged = BuildDive(deep);
  logged->DiveNumber = 1234;
  for (int units : {usMetric, usImperial}) {
    const TFormatSettings format(units);
    TPlanChoice c;
    c.Depth = FromDisplay(format, units == usImperial ? 150 : 45, cvLength);
    c.Minutes = 60;
    c.Oxygen = 32;
    c.After = 1;
    c.Interval = 5999;
    TPlanRequest q;
    q.Tables = dist.string();
    ASSERT_EQ(PlanRequestOf(c, format, logged.get(), q), 0);
    const TPlan plan = MakePlan(q);
    ASSERT_EQ(plan.Error, TPlanError::None);
    ASSERT_TRUE(plan.BeyondMod);
    c.What = 0;
    const std::pair<const char*, std::vector<TPlacedText>> dialogs[] = {
        {"PlanShow", PlanTexts(c, format, logged.get(), q, plan)},
        {"PlanTable", NoStopTableTexts(c, format, logged.get(), q, NoStopTable(q, units == usImperial))},
    };
    for (const auto& [key, texts] : dialogs) {
      std::unique_ptr<TDialog> dialog = Language().Get<TDialog>(key);
      ASSERT_TRUE(dialog) << key;
      int buttons = dialog->Size.Y;
      dialog->ForEach([&](TView* v) {
        if (v->Origin.Y > 0) buttons = std::min(buttons, v->Origin.Y);  // not the frame
      });
      for (const TPlacedText& t : texts) {
        EXPECT_LE(t.X + static_cast<int>(t.Text.size()), dialog->Size.X - 1) << key << ": " << t.Text;
        EXPECT_LT(t.Y, buttons) << key << ": " << t.Text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, QdPlanTexts, ::testing::Values("E", "F", "D", "I", "S"));

}  // namespace
