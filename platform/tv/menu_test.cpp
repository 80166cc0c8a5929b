/*
 * Runs the menu bar, its boxes and the status line inside an application on a headless display.
 * Each test queues keys or clicks, or adds them from a Feeder while the application runs, and
 * RunApp then works them off. What came out is checked through the commands gathered by a recorder
 * view and through the text of screen rows.
 */
#include <gtest/gtest.h>

#include "platform/tv/menu.h"
#include "platform/tv/statusline.h"
#include "platform/tv/testing.h"

namespace {
// From 200 up, the range that TRecorder takes as the tests' own commands.
enum : uint16_t { cmOne = 200, cmTwo = 201, cmThree = 202 };

class TRecorder : public TView {
 public:
  // Post-processing lets the recorder see commands that the views before it left unhandled,
  // without having the focus.
  TRecorder() : TView(TRect(0, 0, 1, 1)) { Options |= ofPostProcess; }
  std::vector<uint16_t> Commands;
  std::vector<long> Refused;  // the commands of cmCommandRefused
  void HandleEvent(TEvent& e) override {
    if (e.What == evCommand && e.Command >= 200) {
      Commands.push_back(e.Command);
      ClearEvent(e);
    } else if (e.What == evCommand && e.Command == cmCommandRefused) {
      Refused.push_back(e.InfoInt);
      ClearEvent(e);
    }
  }
};

class MenuTest : public TvTest {
 protected:
  void SetUp() override {
    TvTest::SetUp();
    TMenu menu;
    menu.Items.push_back(NewSubMenu("~F~ile", {NewItem("~O~ne", cmOne, kbF3, "F3"), NewLine(), NewItem("~T~wo", cmTwo)}));
    menu.Items.push_back(NewSubMenu("~E~dit", {NewItem("T~h~ree", cmThree)}));
    App->SetMenuBar(std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), std::move(menu)));
    // The first definition serves help contexts 0 to 999, the second 65001 alone. F5 is a key of
    // the status line only: the menu's "Two" has no key of its own.
    TStatusDef normal{0, 999, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~F5~ Two", kbF5, cmTwo}}};
    TStatusDef filter{65001, 65001, {{"~F9~ Three", kbF9, cmThree}}};
    App->SetStatusLine(std::make_unique<TStatusLine>(TRect(0, 24, 80, 25), std::vector<TStatusDef>{normal, filter}));
    Recorder = App->Insert(std::make_unique<TRecorder>());
  }
  // App owns the view; this pointer is for reading its lists.
  TRecorder* Recorder = nullptr;
};
}  // namespace

// F10 and Right just move along the bar, so Edit needs one Enter to open and another to choose.
// Left from Edit gives (1 + 2 - 1) % 2 = 0, File, with its box open, where "o" is raised to "O"
// and picks One.
TEST_F(MenuTest, KeysOpenMenusAndChooseItems) {
  Display->PushKey(kbAltF);
  Display->PushKey(kbDown);  // skips the separator
  Display->PushKey(kbEnter);
  Display->PushKey(kbF10);
  Display->PushKey(kbRight);
  Display->PushKey(kbEnter);
  Display->PushKey(kbEnter);
  Display->PushKey(kbAltE);
  Display->PushKey(kbLeft);  // to File
  Display->PushText("o");
  Display->PushKey(kbF3);    // an item's own key
  RunApp();
  EXPECT_EQ(Recorder->Commands, (std::vector<uint16_t>{cmTwo, cmThree, cmOne, cmOne}));
}

TEST_F(MenuTest, OpenMenuShowsItemsAndDisabledCommandsAreNotSent) {
  DisableCommand(cmOne);
  Display->PushKey(kbAltF);
  Display->Feeder = [&](THeadlessDisplay& d) {
    static int step = 0;
    // The queued keys are added once, however often the Feeder is called.
    if (step++ > 0) return;
    EXPECT_NE(d.Row(2).find("One"), std::string::npos);
    EXPECT_NE(d.Row(2).find("F3"), std::string::npos);
    EXPECT_NE(d.Row(3).find("├"), std::string::npos);
    // Choose answers boStay, so the box remains open and Esc is needed before F3 can reach the
    // bar's key search.
    d.PushKey(kbEnter);  // on the disabled item: nothing
    d.PushKey(kbEsc);
    d.PushKey(kbF3);
  };
  RunApp();
  EXPECT_TRUE(Recorder->Commands.empty());
  // The key of the disabled item says so once, so that the program can tell why.
  EXPECT_EQ(Recorder->Refused, std::vector<long>{cmOne});
  EnableCommand(cmOne);
}

// No menu item has F5, so the one refusal comes from the status line.
TEST_F(MenuTest, AStatusLineKeyOfADisabledCommandIsRefusedOnce) {
  DisableCommand(cmTwo);
  Display->PushKey(kbF5);
  RunApp();
  EXPECT_TRUE(Recorder->Commands.empty());
  EXPECT_EQ(Recorder->Refused, std::vector<long>{cmTwo});
  EnableCommand(cmTwo);
}

TEST_F(MenuTest, AMessageTakesTheStatusLineUntilTheNextKeyOrClick) {
  const struct {
    const char* name;
    std::function<void(THeadlessDisplay&)> input;
    size_t commandsAfter;  // what the input still sends
  } cases[] = {
      {"a key", [](THeadlessDisplay& d) { d.PushKey(kbF5); }, 1},
      {"a click elsewhere", [](THeadlessDisplay& d) { d.Click(40, 10); }, 0},
      {"a click on the line", [](THeadlessDisplay& d) { d.Click(14, 24); }, 0},  // not F5 unseen
  };
  for (const auto& c : cases) {
    // The cases share one recorder, so each starts with an empty list.
    Recorder->Commands.clear();
    App->StatusLineView->SetMessage("DIVES.LOG saved.");
    EXPECT_NE(Row(24).find("DIVES.LOG saved."), std::string::npos) << c.name;
    EXPECT_EQ(Row(24).find("Alt-X"), std::string::npos) << c.name;
    c.input(*Display);
    RunApp();
    EXPECT_NE(Row(24).find("Alt-X Exit"), std::string::npos) << c.name;
    EXPECT_EQ(Recorder->Commands.size(), c.commandsAfter) << c.name;
  }
}

TEST_F(MenuTest, MouseOnBarAndBox) {
  // The press opens File, whose title covers columns 1 to 6. The release is still on the bar and
  // changes nothing.
  Display->Click(2, 0);  // "File"
  Display->Click(4, 4);  // "Two" (box rows: frame 1, One 2, line 3, Two 4)
  RunApp();
  EXPECT_EQ(Recorder->Commands, (std::vector<uint16_t>{cmTwo}));
}

TEST_F(MenuTest, StatusLineKeysFollowTheHelpContext) {
  Display->PushKey(kbF5);
  Display->PushKey(kbF9);  // not in this context
  Display->Feeder = [&](THeadlessDisplay& d) {
    static int step = 0;
    if (step++ > 0) return;
    EXPECT_NE(d.Row(24).find("Alt-X Exit"), std::string::npos);
    // From here the second definition applies: F9 and the click each send cmThree, and F5 sends
    // nothing more.
    App->HelpCtx = 65001;
    d.PushKey(kbF9);
    d.PushKey(kbF5);
    d.PushMouse(deMouseDown, 2, 24, mbLeftButton);
    d.PushMouse(deMouseUp, 2, 24, 0);
  };
  RunApp();
  EXPECT_EQ(Recorder->Commands, (std::vector<uint16_t>{cmTwo, cmThree, cmThree}));
  EXPECT_NE(Display->Row(24).find("F9 Three"), std::string::npos);
}

// The menu has no Alt-X item here, so the key works through the status line.
TEST_F(MenuTest, AltXQuits) {
  Display->PushKey(kbAltX);
  Display->PushKey(kbF5);  // never reached
  RunApp();
  EXPECT_TRUE(Recorder->Commands.empty());
}
