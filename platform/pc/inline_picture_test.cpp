#include "platform/pc/inline_picture.h"

#include <gtest/gtest.h>

#include "platform/pc/framebuffer.h"

namespace {

TEST(InlinePicture, TakesTheLargestWholeScaleThatFitsElseShrinksAndIsCentredOnCells) {
  struct {
    TTermCells Cells;
    int Rows, SourceHeight, MaxWidth, MaxHeight;
    TPicturePlace Expected;  // Width, Height, Column, Row (the rest as given)
  } cases[] = {
      // 130 x 49 cells of 10 x 20: 1300 x 980 holds 1280 x 960.
      {{130, 50, 10, 20}, 49, 480, 0, 0, {640, 480, 1280, 960, 1, 0, 10, 20}},
      // xterm's 110 x 40 cells of 6 x 13 without the last row: 660 x 507, scale 1, a row down.
      {{110, 40, 6, 13}, 39, 480, 0, 0, {640, 480, 640, 480, 1, 1, 6, 13}},
      // EGA's 350 rows in the same area.
      {{110, 40, 6, 13}, 39, 350, 0, 0, {640, 350, 640, 350, 1, 6, 6, 13}},
      // 80 x 24 cells of 6 x 13 (480 x 312): smaller, the height decides.
      {{80, 24, 6, 13}, 24, 480, 0, 0, {640, 480, 416, 312, 5, 0, 6, 13}},
      // A wide area: the height decides again, centred across.
      {{200, 25, 10, 16}, 25, 480, 0, 0, {640, 480, 533, 400, 73, 0, 10, 16}},
      // The terminal's largest sixel picture limits the scale; it is still centred in the area.
      {{200, 60, 10, 20}, 59, 480, 1000, 1000, {640, 480, 640, 480, 68, 17, 10, 20}},
  };
  for (const auto& c : cases) {
    TPicturePlace place = PlacePicture(c.Cells, c.Rows, 640, c.SourceHeight, c.MaxWidth, c.MaxHeight);
    EXPECT_EQ(place, c.Expected) << c.Cells.Columns << "x" << c.Cells.Rows << " " << place.Width << "x"
                                 << place.Height << " at " << place.Column << "," << place.Row;
  }
}

TEST(InlinePicture, AWholeScaleRepeatsEachPixel) {
  TFramebuffer screen;
  screen.SetVideoMode(TFramebuffer::VgaHiMode);
  screen.SetPixel(1, 0, 12);
  TPicturePlace place = PlacePicture({130, 50, 10, 20}, 49, 640, 480);
  ASSERT_EQ(place.Width, 1280);
  std::vector<uint8_t> pixels = PicturePixels(screen, place, {0, 0, 6, 2});
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 12, 12, 0, 0, 0, 0, 12, 12, 0, 0}));
}

// Shrunk, one-pixel lines on a plain ground stay whole wherever they fall between the
// picture's pixels (taking every picture pixel's first screen pixel would lose these two).
TEST(InlinePicture, AShrunkPictureKeepsOnePixelLines) {
  TFramebuffer screen;
  screen.SetVideoMode(TFramebuffer::VgaHiMode);
  for (int x = 0; x < 640; ++x) screen.SetPixel(x, 102, 15);
  for (int y = 0; y < 480; ++y) screen.SetPixel(334, y, 3);
  TPicturePlace place = PlacePicture({80, 24, 6, 13}, 24, 640, 480);
  ASSERT_LT(place.Width, 640);
  std::vector<uint8_t> all = PicturePixels(screen, place, {0, 0, place.Width, place.Height});
  auto at = [&](int x, int y) { return all[static_cast<size_t>(y) * place.Width + x]; };
  // Where the two cross, one of them wins.
  int firstX, lastX, firstY, lastY;
  PictureSpan(640, place.Width, 334, firstX, lastX);
  PictureSpan(480, place.Height, 102, firstY, lastY);
  for (int x = 0; x < place.Width; ++x) {
    if (x >= firstX && x <= lastX) continue;
    bool seen = false;
    for (int y = 0; y < place.Height; ++y) seen |= at(x, y) == 15;
    EXPECT_TRUE(seen) << "the row is broken at " << x;
  }
  for (int y = 0; y < place.Height; ++y) {
    if (y >= firstY && y <= lastY) continue;
    bool seen = false;
    for (int x = 0; x < place.Width; ++x) seen |= at(x, y) == 3;
    EXPECT_TRUE(seen) << "the column is broken at " << y;
  }
}

// The mouse: a picture pixel leads to a screen pixel whose span holds it, in order; a position
// outside the picture goes to its edge.
TEST(InlinePicture, PicturePixelsLeadBackToTheScreenPixelsThatTheyShow) {
  for (TTermCells cells : {TTermCells{130, 50, 10, 20}, TTermCells{80, 24, 6, 13}, TTermCells{110, 40, 6, 13}}) {
    TPicturePlace place = PlacePicture(cells, cells.Rows - 1, 640, 480);
    int sx, sy, previous = 0;
    for (int x = 0; x < place.Width; ++x) {
      PictureToScreen(place, x, 0, sx, sy);
      int first, last;
      PictureSpan(640, place.Width, sx, first, last);
      EXPECT_LE(first, x) << cells.CellWidth;
      EXPECT_GE(last, x) << cells.CellWidth;
      EXPECT_GE(sx, previous);
      previous = sx;
    }
    EXPECT_GE(previous, 639 - 640 / place.Width);
    PictureToScreen(place, -5, -1, sx, sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    int lastX, lastY;
    PictureToScreen(place, place.Width - 1, place.Height - 1, lastX, lastY);
    PictureToScreen(place, 100000, 100000, sx, sy);
    EXPECT_EQ(sx, lastX);
    EXPECT_EQ(sy, lastY);
  }
}

}  // namespace
