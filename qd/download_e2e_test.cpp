// The logbook program's download as a user runs it: F9 against divesim over a pseudo-terminal,
// the "Start" dialog for the first number, the dives in the list and their number on the status
// line; a second download adds none and says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "logbook/divedef.h"
#include "logbook/ui/editorhooks.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/keys.h"
#include "platform/pc/wait.h"
#include "platform/tv/register.h"
#include "qd/app.h"
#include "qd/language.h"
#include "qd/testing.h"
#include "tools/divesim/testing.h"

namespace {

namespace fs = std::filesystem;

class QdDownload : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    TSimOptions options;
    options.StartDelay = 0.05;
    Line = std::make_unique<TSimulatorThread>(DemoScenario(), options);
    ASSERT_EQ(Line->OpenError, "");
  }
  void TearDown() override {
    Line.reset();
    TQdProgramTest::TearDown();
  }

  std::unique_ptr<TSimulatorThread> Line;
};

TEST_F(QdDownload, F9ReceivesTheDivesNumberedFromTheStartDialogAndAgainAddsNone) {
  App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  auto shows = [this](const char* text) { return [this, text] { return Display->Shows(text); }; };
  auto idle = [this] { return !Display->Shows("Waiting for"); };
  RunSteps({
      {shows("F9 Download"), [](THeadlessDisplay& d) { d.PushKey(kbF9); }},
      // While the data comes in, the dialog says so instead of waiting.
      {[&] { return Display->Shows("Receiving the dives") && idle(); }, [](THeadlessDisplay& d) { d.PushMouse(deMouseUp, 0, 0, 0); }},
      {shows("First dive"), [](THeadlessDisplay& d) { d.PushKey(kbEnter); }},
      // The dialog closes and the status line says what came.
      {[&] { return idle() && Display->Shows("0006") && Display->Shows("Download complete, new dives: 6"); },
       [this](THeadlessDisplay& d) {
         Line->Simulator.Trigger();  // the diver starts the computer's transfer once more
         d.PushKey(kbF9);
       }},
      {[&] { return Line->Simulator.Downloads() == 2 && idle() && Display->Shows("Download complete: no new dives."); },
       [](THeadlessDisplay& d) { d.PushKey(kbAltX); }},
      {shows("Save"), [](THeadlessDisplay& d) { d.PushKey(kbEsc); }},  // the save question: cancelled
  });
  TLogbook& logbook = *App->Files.Logbook;
  ASSERT_EQ(logbook.Count(), 6);
  EXPECT_EQ(logbook.At(0)->DiveNumber, 1);
  EXPECT_EQ(logbook.At(5)->DiveNumber, 6);
  EXPECT_NE(logbook.ComputerId, 0);
  EXPECT_TRUE(App->Files.Modified);
  EXPECT_EQ(App->MainWindow->List->Focused, 0);  // the list keeps its focus on the first dive
}

}  // namespace
