// The settings program against divesim over a pseudo-terminal, driven as a user drives it: a
// direct read, a read by transfer, then a changed pressure written back. Every wait has a limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "link/link.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/keys.h"
#include "platform/pc/pic.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "platform/tv/commands.h"
#include "platform/tv/register.h"
#include "qc/history.h"
#include "qc/app.h"
#include "qc/qcinputs.h"
#include "qc/language.h"
#include "tools/divesim/testing.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// One thing the user does, and what must be true before the next.
struct TStep {
  std::function<void(THeadlessDisplay&)> Act;
  std::function<bool()> Done;
};

class QcEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("qc_e2e_test_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    fs::copy_file(QC_LANGUAGE_FILE, Dir / "QC.E", fs::copy_options::overwrite_existing);
    Keep = fs::current_path();
    fs::current_path(Dir);
    Display = &UseHeadlessDisplay();
    RegisterTvTypes();
    RegisterQcTypes();
    TResult<> loaded = QcLanguage().Load(0);
    ASSERT_TRUE(loaded) << loaded.Error();

    TSimOptions options;
    options.StartDelay = 0.05;
    Line = std::make_unique<TSimulatorThread>(Scenario, options);
    ASSERT_EQ(Line->OpenError, "");
  }
  void TearDown() override {
    App.reset();
    Line.reset();
    Display->Feeder = nullptr;
    fs::current_path(Keep);
    fs::remove_all(Dir);
  }
  // Runs the program through the steps; while a step is not done the line gets its time and
  // the program an empty mouse event. A step that takes too long ends the input.
  void RunSteps(std::vector<TStep> steps) {
    size_t next = 0;
    auto deadline = steady_clock::now() + seconds(10);
    Display->Feeder = [&](THeadlessDisplay& d) {
      if (next > 0 && !steps[next - 1].Done()) {
        if (steady_clock::now() > deadline) return;
        WaitForSources(10);
        d.PushMouse(deMouseUp, 0, 0, 0);
        return;
      }
      if (next == steps.size()) return;
      deadline = steady_clock::now() + seconds(10);
      steps[next++].Act(d);
    };
    App->Run();
    EXPECT_EQ(next, steps.size());
    if (next > 0) {
      EXPECT_TRUE(steps[next - 1].Done()) << "step " << next << "\n" << Display->Dump();
    }
  }
  THistory History() { return ReadHistory(HistoryFileName(Scenario.Serial)).Value(); }

  fs::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
  TScenario Scenario = DemoScenario();
  std::unique_ptr<TSimulatorThread> Line;
  TDeskOptions Options;  // COM2
  TLink Link;
  std::unique_ptr<TSettingsApp> App;
};

TEST_F(QcEndToEnd, ReadsDirectlyAndByTransferWritesTheChangedPressureAndReadsItBack) {
  App = std::make_unique<TSettingsApp>(Options, TQcCommandLine{}, Link);
  uint8_t pressure = 0;
  RunSteps({
      {[](THeadlessDisplay& d) { d.PushKey(kbAltD); }, [this] { return App->SettingsValid; }},
      {[this, &pressure](THeadlessDisplay& d) {
         pressure = App->Settings.PressureSetting;
         d.PushKey(kbAltR);
       },
       // While the data comes in, the dialog says so instead of waiting.
       [this] { return Display->Shows("Receiving the settings") && !Display->Shows("Waiting for"); }},
      {[](THeadlessDisplay& d) { d.PushMouse(deMouseUp, 0, 0, 0); }, [] { return CommandEnabled(cmWriteSettings); }},
      {[this](THeadlessDisplay& d) {
         d.PushKey(kbAltP);
         d.PushText("++");
         d.PushKey(kbAltW);
         Line->Simulator.Trigger();  // the diver starts the computer's transfer again
       },
       [this] { return Display->Shows("The settings were written"); }},
      {[](THeadlessDisplay& d) { d.PushKey(kbEnter); },
       [this] { return !CommandEnabled(cmWriteSettings) && History().Records.size() == 2; }},
      // The computer's memory is one: the next transfer sends what was written.
      {[this](THeadlessDisplay& d) {
         App->Settings.PressureSetting = 0;
         d.PushKey(kbAltR);
       },
       [] { return CommandEnabled(cmWriteSettings); }},
  });
  EXPECT_EQ(App->Settings.PressureSetting, pressure + 10);
  EXPECT_EQ(App->SerialNumber, Scenario.Serial);
  EXPECT_EQ(App->Model, Scenario.Model);
  ASSERT_EQ(History().Records.size(), 2u);
  EXPECT_EQ(History().Records[0].PressureSetting, pressure);
  EXPECT_EQ(History().Records[1].PressureSetting, pressure + 10);
  Line->Stop();
  EXPECT_EQ(Line->Simulator.Computer().Memory[PressureSettingAddress], pressure + 10);
  EXPECT_EQ(Line->Simulator.Computer().Pages[2][0xC0], (pressure + 10) & 15);
  EXPECT_FALSE(Line->Simulator.Computer().InCommandMode());  // released at the end
}

}  // namespace
