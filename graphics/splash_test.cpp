/*
 * Runs both splash screens on a headless display and judges them by counting framebuffer pixels of
 * a given colour. The fixture writes a picture and a sprite file into a fresh working directory,
 * since the splash finds them by bare name, then starts graphics in the VGA mode. A test queues
 * its keys before the run, because the splash call returns only when the show is over. The counts
 * are taken after that return and rely on the pixels outliving the switch back to text mode.
 */
#include "graphics/splash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "graphics/screen.h"
#include "graphics/sprites.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/rtl/testing.h"

namespace {

const TSplashTexts Texts{"Press Enter", "Logbook", "Dive", "Computer"};

// With cycles left at -1 only Enter, or the lack of any input to come, ends the run.
TSplashOptions Quick(int cycles = -1) {
  TSplashOptions options;
  options.Seed = 7;
  options.Cycles = cycles;
  options.Fast = true;
  return options;
}

// A working directory with a QD.BMP that is colour 0 (transparent) but for a block of colour 6,
// and a QD.DIV whose frames are solid colour 14.
class SplashTest : public testing::Test {
 protected:
  TGraphics Graphics{Framebuffer()};
  void SetUp() override {
    Dir = std::filesystem::path(TestDir()) / "splash";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    // 118 is 14 bytes of file header, 40 of info header and 16 palette entries of 4 bytes; a row
    // of 640 pixels at 4 bits takes 320 bytes.
    std::vector<uint8_t> bmp(118 + 320 * 480, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 118;
    bmp[14] = 40;
    bmp[18] = 0x80, bmp[19] = 2;  // 640
    bmp[22] = 0xE0, bmp[23] = 1;  // 480
    bmp[28] = 4;
    // BMP rows run bottom-up, so rows 470 to 479 are y = 9 down to 0; five bytes of two pixels
    // each make the block 10 × 10.
    for (int r = 470; r < 480; ++r)  // the top ten rows, stored last
      for (int p = 0; p < 5; ++p) bmp[118 + r * 320 + p] = 0x66;
    WriteFile("QD.BMP", bmp);
    std::vector<uint8_t> div;
    for (int f = 0; f < SpriteFrames; ++f) {
      std::vector<uint8_t> frame(SpriteFrameSize, 0);
      // The header holds width and height less one: 79 for 80 columns, 54 for 55 rows.
      frame[0] = 79;
      frame[2] = 54;
      for (int row = 0; row < 55; ++row)
        for (int plane = 1; plane < 4; ++plane)  // 14 = planes 1, 2, 3
          for (int b = 0; b < 10; ++b) frame[6 + (row * 4 + plane) * 10 + b] = 0xFF;
      div.insert(div.end(), frame.begin(), frame.end());
    }
    WriteFile("QD.DIV", div);
    Display = &UseHeadlessDisplay();
    Framebuffer().SetHooks({});
    GraphicsInit(Graphics, false);
  }
  void TearDown() override {
    Graphics.CloseGraph();
    // The working directory belongs to the whole process, so the next test must not inherit this
    // one.
    std::filesystem::current_path(Keep);
  }
  static void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Both x limits are inclusive.
  static int Count(int colour, int x1 = 0, int x2 = 639) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = x1; x <= x2; ++x) n += Framebuffer().Pixel(x, y) == colour;
    return n;
  }
  std::filesystem::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
};

TEST_F(SplashTest, ACycleShowsDiverArrowPanelAndTexts) {
  Display->PushKey(KeyOfChar('x'));  // not Enter: dropped
  RunSplash(Graphics, Texts, Quick(1));
  EXPECT_FALSE(Framebuffer().IsGraphics());  // text mode is back for the user interface
  EXPECT_GT(Count(6), 0);                     // the picture
  // Columns 408 to 487 are one sprite width of 80, so the arrow's strip begins right beside it at
  // 488.
  EXPECT_GT(Count(14, 408, 487), 0);          // the diver at its last place
  EXPECT_GT(Count(13, 488, 545), 50);         // the arrow ahead of it
  EXPECT_GT(Count(10), 100);                  // string 70
  EXPECT_GT(Count(11), 100);                  // string 90
  EXPECT_GT(Count(9), 100);                   // string 80 and the panel's message
  EXPECT_EQ(Framebuffer().Pixel(180, 461), 15);
  EXPECT_EQ(Framebuffer().Pixel(300, 470), 7);
}

TEST_F(SplashTest, WithoutInputToComeOneCycleIsShown) {
  RunSplash(Graphics, Texts, Quick());  // the headless display has no input: no Enter will ever come
  EXPECT_GT(Count(13), 50);
  EXPECT_GT(Count(10), 100);
}

TEST_F(SplashTest, EnterEndsItWithinOneStep) {
  Display->PushKey(kbEnter);
  RunSplash(Graphics, Texts, Quick());
  // A full frame is 80 × 55 = 4400 pixels; asking for more than 4000 leaves a little room.
  EXPECT_GT(Count(14, 2, 81), 80 * 50);  // the first frame was drawn at x = 2
  EXPECT_EQ(Count(14, 82, 639), 0);
  EXPECT_EQ(Count(13), 0);
  EXPECT_EQ(Count(10), 0);
}

TEST_F(SplashTest, MissingPictureSkipsTheSplash) {
  std::filesystem::remove("QD.BMP");
  // A missing QD.DIV alone would end the program, so a normal return shows that the picture is
  // checked first.
  std::filesystem::remove("QD.DIV");
  RunSplash(Graphics, Texts, Quick());
  EXPECT_EQ(Count(0), 640 * 480);
  EXPECT_FALSE(Framebuffer().IsGraphics());
}

TEST_F(SplashTest, MissingOrShortSpritesEndTheProgram) {
  // One byte less leaves seven whole frames and a short eighth.
  std::filesystem::resize_file("QD.DIV", SpriteFileSize - 1);
  EXPECT_EXIT(RunSplash(Graphics, Texts, Quick()), testing::ExitedWithCode(100), "Runtime error 100: QD.DIV");
  std::filesystem::remove("QD.DIV");
  EXPECT_EXIT(RunSplash(Graphics, Texts, Quick()), testing::ExitedWithCode(2), "Runtime error 2: QD.DIV");
}

TEST_F(SplashTest, QcPictureWaitsForAKeyThenClosesGraphics) {
  std::filesystem::rename("QD.BMP", "QC.BMP");
  // Esc would not end the other splash; here it serves as any key.
  Display->PushKey(kbEsc);
  RunQcSplash(Graphics);
  EXPECT_GT(Count(6), 0);
  EXPECT_FALSE(Framebuffer().IsGraphics());
  EXPECT_FALSE(Graphics.GraphicsActive());
}

}  // namespace
