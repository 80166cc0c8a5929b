/*
 * Tests the drawing kit by painting on the shared framebuffer and reading pixels back, often as
 * counts of one colour in a rectangle. The fixture starts graphics before a test and closes them
 * after it; two tests close them and start again on their own. Where the pixels alone cannot tell
 * how a line was drawn, an observer records the display byte writes. Coordinates passed to a panel
 * are relative to its corner, those passed to Px and Count are screen coordinates.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "graphics/dial.h"
#include "graphics/fastdraw.h"
#include "graphics/kitfont.h"
#include "graphics/levelbar.h"
#include "graphics/panel.h"
#include "graphics/screen.h"
#include "graphics/xorline.h"
#include "platform/pc/framebuffer.h"

namespace {

class KitTest : public testing::Test {
 protected:
  TGraphics Graphics{Framebuffer()};
  void SetUp() override {
    Framebuffer().SetHooks({});
    GraphicsInit(Graphics, false);
  }
  void TearDown() override {
    // The observer set in a test captures a local vector by reference, so it must not outlive that
    // test.
    SetDisplayWriteObserver(nullptr);
    Graphics.CloseGraph();
  }
  static int Px(int x, int y) { return Framebuffer().Pixel(x, y); }
  // Both corners are included, so a rectangle from 101 to 111 is 11 pixels wide.
  static int Count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Px(x, y) == colour;
    return n;
  }
};

TEST_F(KitTest, EgaOptionSetsTheModeExtentAndDialAspect) {
  EXPECT_EQ(Graphics.GetGraphMode(), 2);
  EXPECT_EQ(Graphics.GetMaxX(), 639);
  EXPECT_EQ(Graphics.GetMaxY(), 479);
  EXPECT_EQ(Graphics.GetMaxColor(), 15);
  TDial vga;
  vga.Init(Graphics, 100, 100, 24, 6, 15, 11, 0);
  EXPECT_DOUBLE_EQ(vga.Aspect, 1.0);
  Graphics.CloseGraph();
  GraphicsInit(Graphics, true);
  EXPECT_EQ(Graphics.GetGraphMode(), 1);
  EXPECT_EQ(Graphics.GetMaxY(), 349);
  EXPECT_EQ(Framebuffer().Height(), 350);
  TDial ega;
  ega.Init(Graphics, 100, 100, 24, 6, 15, 11, 0);
  // The ratio is between the highest row numbers, not the heights 350 and 480.
  EXPECT_DOUBLE_EQ(ega.Aspect, 349.0 / 479.0);
}

TEST_F(KitTest, RefusedDriverOrFontEndsTheProgram) {
  TBgiDriver driver{0, "none"};
  TBgiFont font{0, "none"};
  // EXPECT_EXIT matches standard error only, so the child process first points descriptor 1 at it
  // to have standard output matched too.
  EXPECT_EXIT((dup2(2, 1), GraphicsInit(Graphics, false, &driver)), testing::ExitedWithCode(1),
              "Fehler beim Laden des EgaVga-Treibers: Invalid device driver file");
  EXPECT_EXIT((dup2(2, 1), GraphicsInit(Graphics, false, &EgaVgaDriver, &font)), testing::ExitedWithCode(1),
              "Fehler beim Laden des Font-Treibers: Invalid font file");
}

// A failed start says nothing (with /E no graphics screen may ever be asked for); the first
// graphics screen asked for says why there is none, once, on standard error.
TEST_F(KitTest, FailedStartIsToldOnceWhenAGraphicsScreenIsAskedFor) {
  Graphics.CloseGraph();
  Framebuffer().SetHooks({[](std::string& error) {
                            error = "no display for graphics here";
                            return false;
                          },
                          nullptr, nullptr});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  GraphicsInit(Graphics, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(Framebuffer().IsGraphics());
  // Captured anew, so the silence of the start and the single message of the two calls are checked
  // apart.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EnterGraphicsScreen(Graphics));
  EXPECT_FALSE(EnterGraphicsScreen(Graphics));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Graphics error: no display for graphics here\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  Framebuffer().SetHooks({});
}

TEST_F(KitTest, HLineSwapsAndWritesWholeBytes) {
  TPanel p;
  p.Init(Graphics, 0, 0, 100, 20);
  p.SetColor(4);
  p.HLine(10, 3, 2);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(Px(x, 2), x >= 3 && x <= 10 ? 4 : 0) << x;
  std::vector<std::pair<int, int>> writes;
  SetDisplayWriteObserver([&](int offset, uint8_t mask) { writes.push_back({offset, mask}); });
  p.HLine(8, 15, 5);
  ASSERT_EQ(writes.size(), 1u);
  // Row 5 starts at byte 5 × 80 = 400, and pixels 8 to 15 are the byte after it: one write at 401
  // with the full mask.
  EXPECT_EQ(writes[0], std::make_pair(5 * 80 + 1, 0xFF));
  writes.clear();
  p.HLine(9, 13, 6);  // within one byte
  ASSERT_EQ(writes.size(), 1u);
  // Pixels 9 to 13 are bits 6 to 2 of their byte, 0111 1100.
  EXPECT_EQ(writes[0].second, 0x7C);
  writes.clear();
  p.HLine(6, 17, 7);
  // Pixels 6 and 7 end byte 560, 8 to 15 fill 561, and 16 and 17 open 562.
  EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{560, 0x03}, {561, 0xFF}, {562, 0xC0}}));
  writes.clear();
  p.VLine(9, 5, 4);  // y2 < y1: nothing
  EXPECT_TRUE(writes.empty());
}

TEST_F(KitTest, BarLeavesOutItsLastRow) {
  TPanel p;
  p.Init(Graphics, 50, 40, 200, 100);
  p.SetColor(9);
  p.Bar(0, 5, 10, 5);
  EXPECT_EQ(Count(0, 0, 639, 479, 9), 0);
  // The rows come in reverse order and still give rows 5 to 8, screen rows 45 to 48: 4 rows × 11
  // columns = 44 pixels.
  p.Bar(0, 9, 10, 5);
  EXPECT_EQ(Count(50, 45, 60, 48, 9), 44);
  EXPECT_EQ(Count(0, 0, 639, 479, 9), 44);
}

TEST_F(KitTest, BevelAndDrawMakeARaisedGreyPanel) {
  TPanel p;
  p.Init(Graphics, 10, 10, 30, 20);
  p.Draw();
  EXPECT_EQ(Px(10, 10), 15);
  EXPECT_EQ(Px(11, 11), 15);
  EXPECT_EQ(Px(30, 20), 8);
  EXPECT_EQ(Px(29, 19), 8);
  EXPECT_EQ(Px(30, 10), 15);  // the top line reaches the right corner
  EXPECT_EQ(Px(10, 20), 15);
  EXPECT_EQ(Px(11, 20), 8);
  // Two pixels of bevel on either side leave columns 12 to 28 and rows 12 to 18.
  EXPECT_EQ(Count(12, 12, 28, 18, 7), 17 * 7);
  EXPECT_EQ(p.Color, 7);
  EXPECT_EQ(p.TextColor, 0);
}

TEST_F(KitTest, GridLinesFallOnRoundedFractions) {
  TPanel p;
  p.Init(Graphics, 0, 0, 100, 10);
  p.SetColor(3);
  p.Grid(3, 1);
  std::set<int> columns;
  // Row 5 lies between the horizontal lines, so only vertical ones are found.
  for (int x = 0; x <= 101; ++x)
    if (Px(x, 5) == 3) columns.insert(x);
  EXPECT_EQ(columns, (std::set<int>{0, 33, 66, 100}));  // 33.03, 66.37, 99.7 round to 33, 66, 100
  EXPECT_EQ(Count(0, 0, 100, 0, 3), 101);
  EXPECT_EQ(Count(0, 10, 100, 10, 3), 101);
}

TEST_F(KitTest, BitmapTextFillsExactlyItsCells) {
  TPanel p;
  p.Init(Graphics, 0, 0, 639, 479);
  p.SetColor(1);
  p.SetTextColor(14);
  p.Text(3, 3, "");
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 480);
  p.DrawChar(13, 2, 10);  // the bubble, across two display bytes
  const uint8_t bubble[8] = {0x18, 0x7E, 0x4E, 0xDF, 0xFF, 0x7E, 0x7E, 0x18};
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) EXPECT_EQ(Px(13 + col, 2 + row), bubble[row] & (0x80 >> col) ? 14 : 1);
  // Background 1 and foreground 14 both differ from the cleared 0, so the drop in zeros is the
  // cell's area, 64.
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 480 - 64);
  p.SmallText(100, 100, "A1q");
  EXPECT_EQ(Count(100, 100, 117, 105, 0), 0);  // 5 + 5 + 8 pixels wide, 6 rows
  EXPECT_EQ(Count(99, 100, 99, 105, 0) + Count(118, 100, 118, 105, 0), 12);
  EXPECT_EQ(Count(100, 106, 117, 106, 0), 18);
}

TEST_F(KitTest, SmallFontCoversItsCharacters) {
  auto blank = [](int c) {
    const uint8_t* g = SmallGlyph(static_cast<uint8_t>(c));
    return g[0] == 0 && g[1] == 0 && g[2] == 0;
  };
  std::vector<int> defined = {0, 1, 16, 129, 130, 131, 132, 133, 134, 136, 137, 138, 139, 140, 141, 142, 143,
                              147, 148, 149, 150, 151, 153, 154, 160, 161, 162, 163, 248};
  for (int c = 33; c <= 126; ++c) defined.push_back(c);
  std::set<int> set(defined.begin(), defined.end());
  // Checked both ways: a listed code must have pixels and an unlisted one, such as 32, none.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(blank(c), !set.count(c)) << c;
  EXPECT_EQ(KitGlyph8x8(255)[5], 0x8A);
}

TEST_F(KitTest, LevelBarCapsAtFull) {
  TLevelBar bar;
  bar.Init(Graphics, 100, 100, 112, 158, 15, 6, 0);
  bar.SetLevel(0.5);
  EXPECT_EQ(bar.Level, 29);  // round(57 × 0.5)
  EXPECT_EQ(Count(101, 101, 111, 157, 6), 11 * 29);
  bar.SetLevel(1.7);
  EXPECT_EQ(bar.Level, 57);
  EXPECT_EQ(Count(101, 101, 111, 157, 6), 11 * 57);
  EXPECT_EQ(Count(100, 100, 112, 100, 15), 13);  // the frame stays
  bar.SetLevel(0);
  EXPECT_EQ(Count(101, 101, 111, 157, 0), 11 * 57);
}

TEST_F(KitTest, DialNeedleStartsPointingDownAndMoves) {
  TDial dial;
  dial.Init(Graphics, 200, 200, 24, 6, 15, 11, 0);
  EXPECT_EQ(dial.Angle, 90);
  EXPECT_GT(Count(199, 203, 201, 220, 11), 20);  // below the centre
  EXPECT_EQ(Count(176, 176, 224, 198, 11), 0);  // nothing above
  EXPECT_EQ(Px(200, 224), 15);                  // the rim, and the first tick straight down
  // Half a turn from straight down: 90 + 180 = 270 degrees, the angle HideNeedle leaves in place.
  dial.SetValue(0.5);  // up
  EXPECT_EQ(Count(176, 202, 224, 224, 11), 0);
  EXPECT_GT(Count(199, 180, 201, 197, 11), 20);
  dial.HideNeedle();
  EXPECT_EQ(Count(176, 176, 224, 224, 11), 0);
  EXPECT_EQ(dial.Angle, 270);
  dial.SetValue(0.25);  // left
  EXPECT_GT(Count(180, 199, 197, 201, 11), 20);
  // The write mode belongs to the shared Graphics object, so the exclusive-or of the needle must
  // not stay set for later drawing.
  EXPECT_EQ(Graphics.GetWriteMode(), OrPut);
}

TEST_F(KitTest, XorLineMovesOverUnchangedBackground) {
  TPanel back;
  back.Init(Graphics, 0, 0, 99, 99);
  back.SetColor(5);
  back.Fill();
  TXorLine line;
  line.Init(Graphics, 10, 10, 90, 90);
  line.SetColor(15);
  line.Show(0, 0, 0, 50);
  EXPECT_EQ(Px(10, 30), 5 ^ 15);
  line.Move(20, 0, 20, 50);
  // Move takes the old line away by a second exclusive-or: 5 ^ 15 = 10, and 10 ^ 15 = 5.
  EXPECT_EQ(Px(10, 30), 5);
  EXPECT_EQ(Px(30, 30), 5 ^ 15);
  line.Show(20, 0, 20, 50);
  // A second Show with the same ends removes the line, leaving the background whole.
  EXPECT_EQ(Count(0, 0, 99, 99, 5), 100 * 100);
}

}  // namespace
