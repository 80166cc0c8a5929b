// What the tests of the framework's views share: a headless program for UI tests, checks for
// the dialogs and windows that language files fill, and a user's steps on the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/display_headless.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/drawbuf.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "platform/tv/window.h"

// A headless program: feed keys and mouse events, run, look at the screen.
class TvTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  THeadlessDisplay* Display = nullptr;
  std::unique_ptr<TProgram> App;

  // Presents the current screen and returns the row as UTF-8.
  std::string Row(int y);
  TScreenCell Cell(int x, int y);
  bool Shows(const std::string& utf8);
  // Runs the event loop of the program until the fed input is used up.
  void RunApp() { App->Run(); }
};

// Hot keys of a menu, a dialog or an editor: keys of the keyboard without accents, each once.
inline void ExpectUniqueHotKeys(const std::vector<std::string>& texts, const std::string& where) {
  std::string seen;
  for (const std::string& text : texts) {
    char key = HotKey(text);
    if (key == 0) continue;
    EXPECT_TRUE(key > ' ' && key < 127) << where << ": " << text;
    EXPECT_EQ(seen.find(key), std::string::npos) << where << ": hot key " << key << " twice (" << text << ")";
    seen += key;
  }
}

// The title, labels, static texts, buttons and clusters of a dialog within their bounds, and
// its hot keys each once. Returns the texts that carry hot keys.
inline std::vector<std::string> ExpectDialogTextsFit(const TDialog& dialog, const std::string& key) {
  EXPECT_LE(CStrLen(dialog.Title) + 4, dialog.Size.X) << key << " title";
  std::vector<std::string> hotKeyed;
  dialog.ForEach([&](TView* v) {
    if (!v->GetState(sfVisible)) return;  // a part of the record the dialog does not show
    if (auto* label = dynamic_cast<TLabel*>(v)) {
      EXPECT_LE(1 + CStrLen(label->Text), label->Size.X) << key << ": " << label->Text;
      hotKeyed.push_back(label->Text);
    } else if (auto* text = dynamic_cast<TStaticText*>(v)) {
      EXPECT_LE(WrapText(text->Text, text->Size.X).size(), static_cast<size_t>(text->Size.Y)) << key << ": " << text->Text;
    } else if (auto* button = dynamic_cast<TButton*>(v)) {
      EXPECT_LE(CStrLen(button->Title) + 2, button->Size.X - 1) << key << ": " << button->Title;
      hotKeyed.push_back(button->Title);
    } else if (auto* cluster = dynamic_cast<TCluster*>(v)) {
      // Columns as the cluster draws them: the widest item of each plus its marker.
      int rows = std::max(1, cluster->Size.Y), x = 0;
      for (size_t first = 0; first < cluster->Strings.size(); first += static_cast<size_t>(rows)) {
        int widest = 0;
        for (size_t i = first; i < std::min(cluster->Strings.size(), first + rows); ++i)
          widest = std::max(widest, CStrLen(cluster->Strings[i]));
        EXPECT_LE(x + 5 + widest, cluster->Size.X) << key << ": " << cluster->Strings[first];
        x += widest + 6;
      }
      hotKeyed.insert(hotKeyed.end(), cluster->Strings.begin(), cluster->Strings.end());
    }
  });
  ExpectUniqueHotKeys(hotKeyed, key);
  return hotKeyed;
}

// What a user does step by step: once the screen shows a step's text, its keys go in. `taken`
// counts the steps done; the caller runs the program with this feeder.
using TScreenSteps = std::vector<std::pair<std::string, std::vector<uint16_t>>>;
inline std::function<void(THeadlessDisplay&)> KeysWhenShown(TScreenSteps steps, size_t& taken) {
  taken = 0;
  return [steps = std::move(steps), &taken](THeadlessDisplay& d) {
    if (taken == steps.size() || !d.Shows(steps[taken].first)) return;
    for (uint16_t key : steps[taken].second) d.PushKey(key);
    ++taken;
  };
}
