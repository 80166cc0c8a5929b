/*
 * Checks the graphics library from start-up to palette by drawing with it and reading pixels,
 * sizes and result codes back. The fixture's graphics draws into the one framebuffer that
 * Framebuffer() returns and that the counts read. Each test begins in the 640 × 480 mode with
 * default drawing state, because set-up initialises graphics afresh and tear-down closes them.
 * Tests that need the EGA mode or a failing start switch over themselves. Expected values are
 * mostly exact pixel counts, so a line one pixel too long fails as surely as a missing one.
 */
#include "platform/bgi/graph.h"

#include <gtest/gtest.h>

#include "platform/pc/framebuffer.h"
#include "platform/pc/romfont.h"

namespace {

class GraphTest : public testing::Test {
 protected:
  TGraphics G{Framebuffer()};
  void SetUp() override { Start(VGA, VGAHi); }
  void TearDown() override { G.CloseGraph(); }
  // The parameters are copies because InitGraph takes references and overwrites the driver with a
  // code on failure. Hooks are cleared first, so a refusing hook installed earlier in a test can't
  // make this start fail.
  void Start(int driver, int mode) {
    Framebuffer().SetHooks({});
    ASSERT_GE(G.RegisterBGIDriver(&EgaVgaDriver), 0);
    ASSERT_GE(G.RegisterBGIFont(&TriplexFontData), 0);
    G.InitGraph(driver, mode, "");
    ASSERT_EQ(G.GraphResult(), grOk);
  }
  // Takes screen coordinates with both ends included, whatever viewport is set, whereas G.GetPixel
  // adds the viewport's origin.
  static int Count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Framebuffer().Pixel(x, y) == colour;
    return n;
  }
};

TEST_F(GraphTest, StartsWithTheScreenExtentAndDefaults) {
  EXPECT_EQ(G.GetMaxX(), 639);
  EXPECT_EQ(G.GetMaxY(), 479);
  EXPECT_EQ(G.GetMaxColor(), 15);
  EXPECT_EQ(G.GetColor(), 15);
  EXPECT_DOUBLE_EQ(G.GetAspect(), 1.0);
  EXPECT_EQ(Framebuffer().VideoMode(), TFramebuffer::VgaHiMode);
  G.CloseGraph();
  Start(EGA, EGAHi);
  EXPECT_EQ(G.GetMaxY(), 349);
  EXPECT_EQ(Framebuffer().Height(), 350);
  EXPECT_DOUBLE_EQ(G.GetAspect(), 349.0 / 479.0);
  G.CloseGraph();
  EXPECT_FALSE(Framebuffer().IsGraphics());
}

TEST_F(GraphTest, FailuresReportTheirCodes) {
  EXPECT_EQ(G.RegisterBGIDriver(nullptr), grInvalidDriver);
  TBgiFont bogus{0, "X"};
  EXPECT_EQ(G.RegisterBGIFont(&bogus), grInvalidFont);
  // Both failed registrations stored a code, but Result holds one value, so only the later one is
  // reported. The read clears it, hence grOk on the next line.
  EXPECT_EQ(G.GraphResult(), grInvalidFont);
  EXPECT_EQ(G.GraphResult(), grOk);
  G.CloseGraph();
  // With this hook the mode switch is refused, which InitGraph reports as grNotDetected.
  Framebuffer().SetHooks({[](std::string& e) { e = "none"; return false; }, nullptr, nullptr});
  int driver = VGA, mode = VGAHi;
  G.InitGraph(driver, mode, "");
  EXPECT_EQ(G.GraphResult(), grNotDetected);
  EXPECT_EQ(GraphErrorMsg(grNotDetected), "Graphics hardware not detected");
  // The failed call has replaced driver with its code, so it must be set again; 7 is neither EGA
  // nor VGA.
  driver = 7;
  Framebuffer().SetHooks({});
  G.InitGraph(driver, mode, "");
  EXPECT_EQ(G.GraphResult(), grInvalidDriver);
  Start(VGA, VGAHi);
}

TEST_F(GraphTest, LinesAreInclusiveStyledAndThick) {
  G.SetColor(4);
  G.Line(10, 10, 20, 10);
  EXPECT_EQ(Count(0, 10, 639, 10, 4), 11);
  G.Line(30, 40, 30, 30);  // reversed vertical
  EXPECT_EQ(Count(30, 0, 30, 479, 4), 11);
  G.Line(100, 100, 103, 103);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(G.GetPixel(100 + i, 100 + i), 4);
  G.SetLineStyle(DottedLn, 0, NormWidth);
  G.Line(0, 200, 15, 200);  // 1100 1100 1100 1100
  // The pattern's gaps fall where x & 2 is set: columns 2, 3, 6, 7 and so on.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(G.GetPixel(x, 200), (x & 2) ? 0 : 4) << x;
  G.SetLineStyle(SolidLn, 0, ThickWidth);
  G.Line(0, 300, 9, 300);
  // A thick line adds one row on either side: 3 rows × 10 columns = 30.
  EXPECT_EQ(Count(0, 299, 9, 301, 4), 30);
  G.MoveTo(50, 50);
  G.SetLineStyle(SolidLn, 0, NormWidth);
  G.LineTo(60, 50);
  EXPECT_EQ(G.GetX(), 60);
  EXPECT_EQ(G.GetPixel(55, 50), 4);
}

TEST_F(GraphTest, WriteModesCombineWithTheScreen) {
  G.SetFillStyle(SolidFill, 5);
  G.Bar(0, 0, 9, 0);
  G.SetColor(3);
  G.SetWriteMode(XorPut);
  G.Line(0, 0, 9, 0);
  // 5 xor 3 = 6, and drawing the same line again gives 6 xor 3 = 5, the bar's colour. The later or
  // with 10 gives 5 | 10 = 15.
  EXPECT_EQ(G.GetPixel(0, 0), 6);
  G.Line(0, 0, 9, 0);
  EXPECT_EQ(G.GetPixel(9, 0), 5);
  G.SetWriteMode(OrPut);
  G.SetColor(10);
  G.Line(0, 0, 0, 0);
  EXPECT_EQ(G.GetPixel(0, 0), 15);
  G.SetWriteMode(CopyPut);
  G.Rectangle(20, 20, 30, 25);  // each outline pixel once, so xor rectangles undo themselves
  EXPECT_EQ(Count(20, 20, 30, 25, 10), 2 * 11 + 2 * 4);
  G.SetWriteMode(XorPut);
  G.Rectangle(20, 20, 30, 25);
  // Xor with its own colour turns the outline to 0, and the interior was never drawn, so all 11 ×
  // 6 = 66 pixels count.
  EXPECT_EQ(Count(20, 20, 30, 25, 0), 66);
}

TEST_F(GraphTest, ViewportsShiftAndClip) {
  G.SetViewPort(100, 100, 109, 109, true);
  G.SetColor(2);
  G.Line(-5, 0, 20, 0);
  // Of the columns -5 to 20 only 0 to 9 lie in the viewport, which are 100 to 109 on the screen.
  EXPECT_EQ(Count(0, 100, 639, 100, 2), 10);
  G.PutPixel(0, 0, 7);
  EXPECT_EQ(Framebuffer().Pixel(100, 100), 7);
  EXPECT_EQ(G.GetPixel(0, 0), 7);
  G.SetBkColor(1);
  G.ClearViewPort();
  EXPECT_EQ(Count(100, 100, 109, 109, 1), 100);
  EXPECT_EQ(Framebuffer().Pixel(110, 100), 0);
  G.SetViewPort(100, 100, 109, 109, false);
  G.Line(0, 20, 0, 20);
  // Row 20 is below the ten-row viewport, but without clipping it is still drawn, at 100 + 20.
  EXPECT_EQ(Framebuffer().Pixel(100, 120), 2);
  G.SetViewPort(0, 0, 700, 10, true);
  EXPECT_EQ(G.GraphResult(), grError);
}

TEST_F(GraphTest, BarsFillWithTheFillStyle) {
  G.SetFillStyle(SolidFill, 9);
  G.Bar(10, 5, 0, 0);
  // Corners may come in any order: columns 0 to 10 by rows 0 to 5 make 66 pixels.
  EXPECT_EQ(Count(0, 0, 10, 5, 9), 66);
  G.SetBkColor(0);
  G.SetFillStyle(EmptyFill, 9);
  G.Bar(0, 0, 10, 5);
  // An empty fill paints the background colour over the old bar instead of leaving it, and ignores
  // the fill colour 9.
  EXPECT_EQ(Count(0, 0, 10, 5, 0), 66);
  const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  G.SetFillPattern(checker, 12);
  G.Bar(0, 0, 7, 1);
  // Bit 7 is the leftmost pixel: 0xAA starts with a one and 0x55 with a zero, so the rows
  // alternate.
  EXPECT_EQ(G.GetPixel(0, 0), 12);
  EXPECT_EQ(G.GetPixel(1, 0), 0);
  EXPECT_EQ(G.GetPixel(0, 1), 0);
  EXPECT_EQ(G.GetPixel(1, 1), 12);
}

TEST_F(GraphTest, CirclesAreSymmetricAndSquashedOnEga) {
  G.SetColor(14);
  G.Circle(100, 100, 20);
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 80}, {100, 120}}) EXPECT_EQ(G.GetPixel(x, y), 14);
  EXPECT_EQ(G.GetPixel(100, 100), 0);
  // The left half includes the centre column x = 100, so doubling it counts that column twice and
  // one copy is taken off.
  EXPECT_EQ(Count(60, 60, 140, 140, 14), Count(60, 60, 100, 140, 14) * 2 - Count(100, 60, 100, 140, 14));
  G.CloseGraph();
  Start(EGA, EGAHi);
  G.SetColor(14);
  G.Circle(100, 100, 48);  // y radius 48 × 349 / 479 = 35
  EXPECT_EQ(G.GetPixel(100, 65), 14);
  EXPECT_EQ(G.GetPixel(100, 135), 14);
  EXPECT_EQ(G.GetPixel(148, 100), 14);
  EXPECT_EQ(Count(100, 0, 100, 64, 14), 0);
}

TEST_F(GraphTest, PieSlicesFillTheirSweep) {
  G.SetColor(3);
  G.SetFillStyle(SolidFill, 3);
  G.PieSlice(100, 100, 0, 360, 10);
  EXPECT_EQ(G.GetPixel(100, 100), 3);
  // This point is 7 left and 7 down, about 9.9 from the centre, so just within radius 10.
  EXPECT_EQ(G.GetPixel(93, 107), 3);
  EXPECT_EQ(G.GetPixel(100, 111), 0);
  G.SetFillStyle(SolidFill, 6);
  G.SetColor(6);
  G.PieSlice(300, 300, 0, 90, 20);  // the upper right quarter
  // The four probes are about 14.1 from the centre, within radius 20, so only the angle decides
  // which is filled. Screen y grows downwards, so the upper right has the smaller y.
  EXPECT_EQ(G.GetPixel(310, 290), 6);
  EXPECT_EQ(G.GetPixel(290, 290), 0);
  EXPECT_EQ(G.GetPixel(310, 310), 0);
  EXPECT_EQ(G.GetPixel(290, 310), 0);
}

TEST_F(GraphTest, DefaultFontDrawsTheRomGlyphsInTheDrawingColour) {
  G.SetColor(11);
  G.SetBkColor(0);
  G.OutTextXY(16, 8, "A");
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(G.GetPixel(16 + col, 8 + row), (RomFont8x8[static_cast<uint8_t>('A')][row] & (0x80 >> col)) ? 11 : 0);
  EXPECT_EQ(G.TextWidth("abc"), 24);
  EXPECT_EQ(G.TextHeight("abc"), 8);
  G.SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(G.TextWidth("abc"), 48);
  G.SetTextJustify(RightText, TopText);
  G.OutTextXY(639, 100, "W");
  // At size 2 the glyph is 16 pixels wide, so right-justified at 639 it must lie in columns 624 to
  // 639.
  EXPECT_GT(Count(624, 100, 639, 115, 11), 0);
  EXPECT_EQ(Count(600, 100, 623, 115, 11), 0);
}

TEST_F(GraphTest, TriplexTextStaysInItsBox) {
  G.SetTextStyle(TriplexFont, HorizDir, 4);
  G.SetColor(10);
  int w = G.TextWidth("Dive"), h = G.TextHeight("Dive");
  EXPECT_EQ(h, 28);
  EXPECT_GT(w, 50);
  G.OutTextXY(100, 200, "Dive");
  int inside = Count(100, 200, 100 + w, 200 + h, 10);
  EXPECT_GT(inside, 100);
  // Equal counts for the whole screen and the text's box mean that no pixel fell outside the box.
  EXPECT_EQ(Count(0, 0, 639, 479, 10), inside);
  G.SetTextStyle(TriplexFont, VertDir, 4);
  G.OutTextXY(300, 400, "I");  // upwards from the start point
  // Vertical text turns the box: the text height h now runs across, and the text runs up from row
  // 400.
  EXPECT_GT(Count(300, 300, 300 + h, 400, 10), 10);
  EXPECT_EQ(Count(300, 401, 639, 479, 10), 0);
}

TEST_F(GraphTest, ImagesRoundTripInTheirFormat) {
  // 80 pixels need 10 bytes per plane row, so 6 + 4 × 10 × 55 = 2206.
  EXPECT_EQ(G.ImageSize(0, 0, 79, 54), 2206u);
  for (int x = 0; x < 13; ++x) G.PutPixel(x, x % 3, x);
  std::vector<uint8_t> image;
  G.GetImage(0, 0, 12, 2, image);
  ASSERT_EQ(image.size(), 6u + 4 * 2 * 3);
  EXPECT_EQ(image[0], 12);
  EXPECT_EQ(image[2], 2);
  G.ClearDevice();
  ASSERT_TRUE(G.PutImage(100, 50, image.data(), image.size(), CopyPut));
  for (int x = 0; x < 13; ++x) EXPECT_EQ(G.GetPixel(100 + x, 50 + x % 3), x) << x;
  ASSERT_TRUE(G.PutImage(100, 50, image.data(), image.size(), XorPut));
  // Xor of the image onto itself leaves 0 in all 13 × 3 = 39 pixels.
  EXPECT_EQ(Count(100, 50, 112, 52, 0), 39);
  EXPECT_FALSE(G.PutImage(0, 0, image.data(), image.size() - 1, CopyPut));
}

TEST_F(GraphTest, PaletteAndDacReachTheFramebuffer) {
  G.SetPalette(2, 9);
  G.SetRGBPalette(9, 63, 0, 32);
  EXPECT_EQ(Framebuffer().PaletteRegister(2), 9);
  // Colour 2 goes through register 2 to DAC entry 9, whose 6-bit parts widen to 8 bits: 63 becomes
  // FF and 32 becomes 82.
  EXPECT_EQ(Framebuffer().ShownRgb(2), 0xFF0082u);
}

// Each graphics keeps its own state and draws into its own framebuffer only.
TEST_F(GraphTest, TwoGraphicsKeepTheirStateAndScreensApart) {
  // Declared before the graphics that keeps a reference to it, so it is destroyed after it.
  TFramebuffer other;
  TGraphics second(other);
  ASSERT_GE(second.RegisterBGIDriver(&EgaVgaDriver), 0);
  int driver = EGA, mode = EGAHi;
  second.InitGraph(driver, mode, "");
  ASSERT_EQ(second.GraphResult(), grOk);
  EXPECT_EQ(second.GetMaxY(), 349);
  EXPECT_EQ(G.GetMaxY(), 479);
  G.SetColor(4);
  // If the viewport were shared, the second graphics' line at (0, 10) would land at (100, 110).
  G.SetViewPort(100, 100, 200, 200, true);
  second.SetLineStyle(DottedLn, 0, NormWidth);
  second.Line(0, 10, 15, 10);
  EXPECT_EQ(second.GetColor(), 15);
  EXPECT_EQ(other.Pixel(0, 10), 15);  // at the screen's origin: its viewport is its own
  EXPECT_EQ(other.Pixel(2, 10), 0);   // dotted
  EXPECT_EQ(Count(0, 0, 639, 479, 15), 0);
  G.Line(0, 10, 15, 10);
  EXPECT_EQ(Count(100, 110, 115, 110, 4), 16);  // solid, in the first one's viewport
  EXPECT_EQ(other.Pixel(100, 110), 0);
  second.CloseGraph();
  EXPECT_FALSE(other.IsGraphics());
  EXPECT_TRUE(Framebuffer().IsGraphics());
}

}  // namespace
