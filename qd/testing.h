// What the tests of the logbook program share: the program as a user drives it, in a working
// directory of the test's own, and scripted answers for the boxes of its interfaces.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/screen.h"
#include "link/link.h"
#include "logbook/divedef.h"
#include "logbook/ui/editorhooks.h"
#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/pc/wait.h"
#include "platform/tv/commands.h"
#include "platform/tv/register.h"
#include "print/ui/screenprinterui.h"
#include "profile/tablefile.h"
#include "qd/app.h"
#include "qd/boxesui.h"
#include "qd/language.h"

// The program with a working directory holding the English language file, the headless
// display, the registered stream types and the language loaded. The directory and the current
// path are put back afterwards.
class TQdProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a parameterized test's name holds a "/"
    Dir = std::filesystem::temp_directory_path() / ("qd_test_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::create_directories(Dir);
    std::filesystem::copy_file(QD_LANGUAGE_FILE, Dir / "QD.E", std::filesystem::copy_options::overwrite_existing);
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    Display = &UseHeadlessDisplay();
    RegisterTvTypes();
    RegisterDiveDefTypes();
    RegisterLogbookTypes();
    RegisterDiveEditorTypes();
    TResult<> loaded = Language().Load(0);
    ASSERT_TRUE(loaded) << loaded.Error();
  }
  void TearDown() override {
    App.reset();
    Display->Feeder = nullptr;
    std::filesystem::current_path(Keep);
    std::filesystem::remove_all(Dir);
  }

  // Feeds the program one user action at a time: the next comes when its condition holds;
  // meanwhile serial lines get their time. Ten seconds without it end the input.
  void RunSteps(std::vector<std::pair<std::function<bool()>, std::function<void(THeadlessDisplay&)>>> steps) {
    size_t next = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Display->Feeder = [&](THeadlessDisplay& d) {
      if (next == steps.size()) return;
      if (!steps[next].first()) {
        if (std::chrono::steady_clock::now() > deadline) return;
        WaitForSources(10);
        d.PushMouse(deMouseUp, 0, 0, 0);
        return;
      }
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      steps[next++].second(d);
    };
    App->Run();
    EXPECT_EQ(next, steps.size()) << Display->Dump();
  }

  std::filesystem::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
  TDeskSettings Settings;
  TPrinter Printer{ScreenPrinterUi()};
  TLink Link;
  TGraphics Graphics{Framebuffer()};
  std::unique_ptr<TLogbookApp> App;
};

// The program as above, with the model's tables of the distribution in its working directory and
// graphics screens drawn into the framebuffer, as the profile window and the planner need them.
class TQdGraphicsProgramTest : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    const std::filesystem::path dist = std::filesystem::path(QD_LANGUAGE_FILE).parent_path();
    for (const TTableLayout& layout : TableLayouts) std::filesystem::copy_file(dist / layout.Name, Dir / layout.Name);
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    GraphicsInit(Graphics, false);
  }
  void TearDown() override {
    Graphics.CloseGraph();
    TQdProgramTest::TearDown();
  }
};

// What a user types for Dives / Select dives with a depth condition only: deeper than `from`
// and shallower than `to` (metres, as typed).
inline void PushSelectByDepth(THeadlessDisplay& d, const std::string& from, const std::string& to) {
  d.PushKey(kbAltD);
  d.PushText("s");
  d.PushKey(kbTab);
  d.PushKey(kbTab);
  d.PushText(" ");  // the depth check box
  d.PushKey(kbTab);
  d.PushText(from);
  d.PushKey(kbTab);
  d.PushText(to);
  d.PushKey(kbEnter);
}

// Scripted answers for the boxes and the file dialog of an interface built on TBoxesUi, and a
// record of what was shown.
template <class TUi>
class TScriptedBoxes : public TUi {
 public:
  std::deque<uint16_t> Answers;     // for AskYesNoCancel; cmCancel once they run out
  std::deque<std::string> Choices;  // for ChooseFile; "" = cancelled, also once they run out
  std::vector<std::string> Asked, Errors, Infos;
  std::vector<std::string> Dialogs;  // "title wildcard [name]" of each file dialog

  uint16_t AskYesNoCancel(const std::string& text) override {
    Asked.push_back(text);
    return Next(Answers, static_cast<uint16_t>(cmCancel));
  }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void ShowInformation(const std::string& text) override { Infos.push_back(text); }
  std::string ChooseFile(int title, int, const std::string& wildcard, const std::string& name = "") override {
    Dialogs.push_back(std::to_string(title) + " " + wildcard + (name.empty() ? "" : " " + name));
    return Next(Choices, std::string());
  }

 private:
  template <class T>
  static T Next(std::deque<T>& script, T otherwise) {
    if (script.empty()) return otherwise;
    T next = std::move(script.front());
    script.pop_front();
    return next;
  }
};
