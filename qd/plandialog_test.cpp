// Dives, Plan... as a user drives it: the dialog, the table, the plan after the focused dive and
// its profile with the model already run.
#include "qd/plandialog.h"

#include <gtest/gtest.h>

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

class QdPlan : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    const fs::path dist = fs::path(QD_LANGUAGE_FILE).parent_path();
    for (const TTableLayout& layout : TableLayouts) fs::copy_file(dist / layout.Name, Dir / layout.Name);
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    GraphicsInit(Graphics, false);
  }
  void TearDown() override {
    Graphics.CloseGraph();
    TQdProgramTest::TearDown();
  }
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
      EXPECT_TRUE(d.Shows("30 m, 25 min, after dive 2, surface interval 1:00"));
      EXPECT_TRUE(d.Shows("No-stop time at the bottom"));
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

TEST_F(QdPlan, TheTableShowsFourteenDepths) {
  WriteLogbook();
  OpenPlanDialog();
  Display->PushKey(kbAltN);  // the no-stop table
  Display->PushKey(kbEnter);
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(d.Shows("No-stop times"));
    EXPECT_TRUE(d.Shows("rested, first dive"));
    EXPECT_TRUE(d.Shows("9 m"));
    EXPECT_TRUE(d.Shows("48 m"));
  };
  Run();
  EXPECT_TRUE(seen);
}

// The dialog's fields come from the language file; they take the program's units as the plan does.
TEST_F(QdPlan, InImperialUnitsTheDialogTakesFeetAndThePlanShowsThem) {
  WriteLogbook();
  Settings.Units = 1;
  OpenPlanDialog();
  Display->PushKey(kbAltD);
  Display->PushText("100");
  Display->PushKey(kbAltB);
  Display->PushText("20");
  Display->PushKey(kbEnter);
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(d.Shows("100 ft, 20 min, rested, first dive")) << d.Dump();
  };
  Run();
  EXPECT_TRUE(seen);
}

TEST_F(QdPlan, AfterADiveWithoutProfileSaysWhy) {
  WriteLogbook();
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
  TPlanChoice c;
  TPlanRequest q;
  c.Depth = 0;
  EXPECT_EQ(PlanRequestOf(c, nullptr, q), StrPlanBadDepth);
  c.What = 0;
  EXPECT_EQ(PlanRequestOf(c, nullptr, q), 0) << "the table needs no depth";
  c.After = 1;
  c.Interval = 0;
  EXPECT_EQ(PlanRequestOf(c, nullptr, q), StrPlanBadInterval);
  c.Interval = 30;
  EXPECT_EQ(PlanRequestOf(c, nullptr, q), StrPlanNoProfile);
  c = TPlanChoice{};
  c.Minutes = static_cast<int16_t>(NoValue);
  EXPECT_EQ(PlanRequestOf(c, nullptr, q), StrPlanBadTime);
}

}  // namespace
