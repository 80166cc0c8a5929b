// The profile in words as a user reaches it: T in the profile window (after Model here) shows the
// dive's lines on the text screen with the reading cursor, F1 its help, Ctrl-C copies them and
// says so on the status line, Esc gives back the profile window as it was.
#include <gtest/gtest.h>

#include "graphics/screen.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "profile/diveshape.h"
#include "profile/tablefile.h"
#include "qd/testing.h"

namespace {

class QdProfileWords : public TQdGraphicsProgramTest {
 protected:
  void SetUp() override {
    TQdGraphicsProgramTest::SetUp();
    TLogbook book;
    TDiveShape deep;
    deep.Legs = {{4.0, 2, 25}, {0, 1, 0}};  // 40 m, straight up: the computer asks for stops
    std::unique_ptr<TDive> dive = BuildDive(deep);
    dive->Date = 155745;
    dive->StartTime = 660;
    dive->DiveNumber = 1;
    dive->Text1 = "Blue\nHole\x1B";  // control characters in the place: glyphs on the clipboard
    book.Insert(std::move(dive));
    ASSERT_EQ(WriteLogbookFile("DIVES.LOG", book).Error(), "");
    Settings.FileName = "DIVES.LOG";
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  }
  std::vector<uint8_t> Picture() const {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < Framebuffer().Height(); ++y)
      pixels.insert(pixels.end(), Framebuffer().Row(y), Framebuffer().Row(y) + TFramebuffer::Width);
    return pixels;
  }
};

TEST_F(QdProfileWords, TheKeyTShowsTheWordsOnTheTextScreenAndEscGivesBackTheProfile) {
  auto press = [](std::vector<uint16_t> keys) {
    return [keys](THeadlessDisplay& d) {
      for (uint16_t key : keys) d.PushKey(key);
    };
  };
  auto graphics = [] { return Framebuffer().IsGraphics(); };
  std::vector<uint8_t> before;
  int cursorRow = -1;
  RunSteps({
      {[this] { return Display->Shows("F9 Download"); }, press({kbF5})},
      {graphics, press({'m', kbCtrlRight})},
      {graphics,
       [&](THeadlessDisplay& d) {
         before = Picture();
         d.PushKey('t');
       }},
      {[this] { return !Framebuffer().IsGraphics() && Display->Shows("The profile in words"); },
       [&](THeadlessDisplay& d) {
         EXPECT_TRUE(d.Shows("Dive 1, "));
         EXPECT_TRUE(d.Shows("Descent to 40.0 m in 2:00 min, 20.0 m/min.")) << d.Dump();
         EXPECT_TRUE(d.Shows("The computer asked for a stop from "));
         cursorRow = TextScreen().CursorY;
         d.PushKey(kbDown);
       }},
      // The window's keys on the status line, the reading line one further.
      {[this] { return Display->Shows("Ctrl-C Copy") && Display->Shows("Esc Back"); },
       [&](THeadlessDisplay& d) {
         EXPECT_EQ(TextScreen().CursorY, cursorRow + 1);
         d.PushKey(kbF1);
       }},
      {[this] { return Display->Shows("copies the text to the clipboard"); },
       [&](THeadlessDisplay& d) {
         d.PushKey(kbEsc);
         d.PushKey(CtrlKeyOf('C'));
       }},
      {[this] { return Display->Shows("Copied to the clipboard."); },
       [&](THeadlessDisplay& d) { d.PushKey(kbEsc); }},
      {graphics,
       [&](THeadlessDisplay& d) {
         EXPECT_TRUE(Picture() == before) << "the profile window as it was, model and cursor included";
         d.PushKey(kbEsc);
       }},
      // The logbook window again (its status line follows at the next key).
      {[this] { return !Framebuffer().IsGraphics() && Display->Shows("Water temp."); }, press({kbAltX})},
  });
  EXPECT_NE(Display->Clipboard.find("Descent to 40.0 m in 2:00 min, 20.0 m/min.\n"), std::string::npos)
      << Display->Clipboard;
  EXPECT_NE(Display->Clipboard.find("Time in deco "), std::string::npos);
  EXPECT_NE(Display->Clipboard.find(", Blue\u25D9Hole\u2190 (DIVES.LOG)\n"), std::string::npos) << Display->Clipboard;
}

}  // namespace
