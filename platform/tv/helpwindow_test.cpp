/*
 * Checks the help table's storage, the choice of help context and the window that shows a text.
 * The window tests run real modal loops: keys are queued beforehand or pushed by the display's
 * Feeder, whose checks run while the window is open. Each loop needs a closing key, here Esc.
 */
#include "platform/tv/helpwindow.h"

#include <gtest/gtest.h>

#include "platform/rtl/stream.h"
#include "platform/tv/testing.h"

namespace {

TEST(HelpTexts, StoreAndLoadKeepEveryTextAndRefuseADamagedLength) {
  THelpTexts texts;
  texts.Put(0, "Logbook\n~F1~ this help");
  // 600 characters exceed the 255 a single length byte can hold, so this needs the 16-bit length.
  texts.Put(1010, std::string(600, 'x'));  // longer than a counted string
  TMemoryStream s;
  texts.Store(s);
  s.Seek(0);
  THelpTexts loaded(s);
  EXPECT_TRUE(s.Ok());
  EXPECT_EQ(loaded.All(), texts.All());
  EXPECT_EQ(loaded.Get(7), "");

  // A length beyond the end of the stream: an error, not a huge allocation.
  TMemoryStream damaged;
  damaged.WriteU16(1);
  damaged.WriteU16(0);
  // Promises 65535 characters where none follow.
  damaged.WriteU16(0xFFFF);
  damaged.Seek(0);
  THelpTexts none(damaged);
  EXPECT_FALSE(damaged.Ok());
  EXPECT_TRUE(none.All().empty());
}

TEST_F(TvTest, HelpShowsTheTextOfTheContextInAWindowAsLargeAsItAndEscEndsIt) {
  THelpTexts texts;
  texts.Put(0, "Main window\n~F5~   profile\n~Alt-X~ exit");
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(d.Shows("Keys"));
    EXPECT_TRUE(d.Shows("Main window"));
    // Key names highlighted: another attribute than the text beside them.
    int y = 0, x = 0;
    while (y < 25 && d.Row(y).find("profile") == std::string::npos) ++y;
    ASSERT_LT(y, 25);
    while (x < 80 && d.Cell(x, y).Char != 'F') ++x;
    ASSERT_LT(x, 80);
    // In "F5   profile" the F is at x and the "r" of "profile" at x + 6, so a key is compared with
    // plain text.
    EXPECT_NE(d.Cell(x, y).Attr, d.Cell(x + 6, y).Attr) << d.Row(y);
    d.PushKey(kbEsc);
  };
  EXPECT_EQ(HelpContextNow(), 0);
  EXPECT_TRUE(ShowHelp(texts, HelpContextNow(), "Keys"));
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Shows("Main window"));  // closed
  EXPECT_FALSE(ShowHelp(texts, 3, "Keys"));
  EXPECT_FALSE(ShowHelp(texts, -1, "Keys"));
}

TEST_F(TvTest, HelpContextIsTheModalDialogsAndNoneForADialogWithoutOne) {
  // A value neither run expects, so a Feeder that never ran would fail the check.
  int inside = -2;
  TDialog dialog(TRect(10, 5, 50, 15), "Units");
  Display->Feeder = [&](THeadlessDisplay& d) {
    inside = HelpContextNow();
    d.PushKey(kbEsc);
  };
  App->DeskTop->ExecView(&dialog);
  EXPECT_EQ(inside, -1);
  dialog.HelpCtx = 1010;
  App->DeskTop->ExecView(&dialog);
  EXPECT_EQ(inside, 1010);
  App->HelpCtx = 65001;
  EXPECT_EQ(HelpContextNow(), 65001);
}

TEST_F(TvTest, ALongHelpTextScrollsInsideItsRoom) {
  std::string text = "Line 0";
  for (int i = 1; i < 40; ++i) text += "\nLine " + std::to_string(i);
  THelpWindow window("Keys", text, TRect(0, 1, 80, 24));
  // Rows 1 to 23 are the whole room; 40 lines do not fit, so the height stops there.
  EXPECT_EQ(window.Size.Y, 23);
  Display->PushKey(kbPgDn);
  Display->PushKey(kbEsc);
  App->DeskTop->ExecView(&window);
  EXPECT_GT(window.Viewer->Delta.Y, 0);
}

}  // namespace
