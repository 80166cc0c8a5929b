/*
 * Tests the BMP reader against pictures in testdata and against small files that Write builds byte
 * by byte, so that size, nibbles and truncation are known exactly. The bitmap tests share one
 * framebuffer: the fixture selects mode 0x12 before a test and returns to text mode after it, and
 * tests that depend on untouched pixels first fill the screen with a known colour. Two sprite
 * tests at the end do without the fixture.
 */
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "graphics/sprites.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/testing.h"

namespace {

// Test pictures written by ImageMagick (convert ... BMP3:file.bmp) sit in testdata.
std::string Data(const std::string& name) { return "testdata/" + name; }

class BitmapTest : public testing::Test {
 protected:
  TBitmapScreen Bitmap{Framebuffer()};
  void SetUp() override {
    Framebuffer().SetHooks({});
    ASSERT_TRUE(Bitmap.Select(0x12));
  }
  void TearDown() override { Framebuffer().SetVideoMode(TFramebuffer::TextMode); }

  // A 4-bit BMP of the given size whose rows (top row first) are given as nibbles.
  static std::string Write(int width, const std::vector<std::vector<uint8_t>>& rows, size_t keepBytes = SIZE_MAX) {
    int height = static_cast<int>(rows.size());
    // Two pixels a byte, rounded up to a multiple of 4: width 5 needs 3 bytes and takes 4.
    int stride = ((width + 1) / 2 + 3) / 4 * 4;
    // 118 = 14 bytes of file header, 40 of info header and 16 colours of 4 bytes; the pixel data
    // starts there.
    std::vector<uint8_t> f(118 + stride * height, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, 118);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    f[26] = 1;
    f[28] = 4;
    for (int i = 0; i < 16; ++i) {  // colour i: blue 4i, green 8i, red 16i
      f[54 + 4 * i] = static_cast<uint8_t>(4 * i);
      f[55 + 4 * i] = static_cast<uint8_t>(8 * i);
      f[56 + 4 * i] = static_cast<uint8_t>(16 * i);
    }
    for (int r = 0; r < height; ++r)
      for (int x = 0; x < width; ++x) {
        // BMP rows run bottom first, so the last row given is stored first.
        uint8_t v = rows[height - 1 - r][x];
        f[118 + r * stride + x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
      }
    // Cutting comes last, so the header still promises the full size.
    f.resize(std::min(keepBytes, f.size()));
    std::string path = TestDir() + "made.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
    return path;
  }
  static void FillScreen(uint8_t c) { Framebuffer().Clear(c); }
};

TEST_F(BitmapTest, RefusesWhatTheModeCannotShow) {
  struct TCase {
    const char* File;
    int Code;
  } cases[] = {
      {"wide641_head.bmp", bmTooLarge},  // 641 × 480
      {"rle.bmp", bmCompressed},
      {"mono.bmp", bmBadDepth},
      {"truecolour.bmp", bmBadDepth},
      {"palette256.bmp", bmBadDepth},  // 8 bits per pixel: refused as well
      {"no-such-file.bmp", bmCannotOpen},
  };
  for (const TCase& c : cases) {
    // Refilled for each case, so that the 3 at (0, 0) shows the refusal came before drawing.
    FillScreen(3);
    EXPECT_EQ(Bitmap.Show(Data(c.File)), c.Code) << c.File;
    EXPECT_EQ(Framebuffer().Pixel(0, 0), 3) << c.File;
  }
  std::string notBmp = TestDir() + "text.bmp";
  std::ofstream(notBmp) << "hello";
  EXPECT_EQ(Bitmap.Show(notBmp), bmNotBitmap);
}

TEST_F(BitmapTest, ExactFitShowsTheWholePictureInItsColours) {
  ASSERT_EQ(Bitmap.Show(Data("fit640.bmp")), bmShown);
  const TFramebuffer& fb = Framebuffer();
  // Colours as ImageMagick decodes the file, reduced to the DAC's 6 bits (FNV-1a of the RGB bytes).
  uint32_t hash = 0x811C9DC5;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t rgb = fb.ShownRgb(fb.Pixel(x, y));
      for (int shift : {16, 8, 0}) hash = (hash ^ ((rgb >> shift) & 0xFF)) * 0x01000193;
    }
  EXPECT_EQ(hash, 0xc5aba9cdu);
  EXPECT_EQ(fb.PaletteRegister(5), 5);
}

TEST_F(BitmapTest, ColourZeroIsTransparentAndOddWidthDropsTheLastPixel) {
  FillScreen(9);
  std::string path = Write(5, {{1, 0, 2, 2, 7}, {0, 0, 3, 4, 7}});
  ASSERT_EQ(Bitmap.Show(path), bmShown);
  const TFramebuffer& fb = Framebuffer();
  // The 0 at x = 1 keeps the fill's 9, and the 7 at x = 4 is lost because 5 / 2 gives 2 bytes,
  // which is 4 pixels.
  const int expected[2][6] = {{1, 9, 2, 2, 9, 9}, {9, 9, 3, 4, 9, 9}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(fb.Pixel(x, y), expected[y][x]) << x << "," << y;
  EXPECT_EQ(fb.ShownRgb(2), 0x201008u);  // red 32, green 16, blue 8, through 6 bits
}

TEST_F(BitmapTest, ShortPixelDataDrawsWhatIsThere) {
  std::vector<std::vector<uint8_t>> rows(480, std::vector<uint8_t>(640, 6));
  FillScreen(0);
  // The header promises 480 rows of 320 bytes; half of the pixel bytes are there.
  ASSERT_EQ(Bitmap.Show(Write(640, rows, 118 + 320 * 240)), bmShown);
  // The row stride shrinks to what the file holds: the left half of every row is drawn.
  int left = 0, right = 0;
  // 76800 bytes over 480 rows make a stride of 160, which is 320 pixels: column 0 is drawn and
  // column 639 is not.
  for (int y = 0; y < 480; ++y) {
    left += Framebuffer().Pixel(0, y) == 6;
    right += Framebuffer().Pixel(639, y) == 6;
  }
  EXPECT_EQ(left, 480);
  EXPECT_EQ(right, 0);
  // Nothing but headers, or a zero height: no pixels, no crash.
  EXPECT_EQ(Bitmap.Show(Write(640, rows, 100)), bmShown);
  // With height 0 the reader takes a stride of 0 instead of dividing by it.
  EXPECT_EQ(Bitmap.Show(Write(8, {})), bmShown);
}

TEST_F(BitmapTest, TopDownHeightIsRefused) {
  std::string path = Write(4, {{1, 1, 1, 1}});
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // The height field at byte 22 becomes 0xFFFFFFFF, read as 4294967295 and so above 480.
  f.seekp(22);
  const char minusOne[4] = {'\xFF', '\xFF', '\xFF', '\xFF'};
  f.write(minusOne, 4);
  f.close();
  EXPECT_EQ(Bitmap.Show(path), bmTooLarge);
}

// The turning frames are not repeated: x = 7 gives 8 and x = 8 gives 7; x = 14 gives 1 and x = 15
// gives 2.
TEST(SpriteTest, FramesRunUpAndDownAgain) {
  std::vector<int> seen;
  for (int x = 2; x <= 15; ++x) seen.push_back(SpriteFrameAt(x));
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 2}));
}

TEST(SpriteTest, LoadsEightFramesAndRefusesShortFiles) {
  std::string path = TestDir() + "QD.DIV";
  std::vector<char> bytes(SpriteFileSize, 1);
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
  std::vector<std::vector<uint8_t>> frames;
  // Starts at -1 so that the 0 below must have been written by the call.
  int error = -1;
  ASSERT_TRUE(LoadSpriteFrames(path, frames, error));
  EXPECT_EQ(frames.size(), 8u);
  EXPECT_EQ(error, 0);
  // One byte too few is a failure, which must also empty the frames left from the load before.
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size() - 1);
  EXPECT_FALSE(LoadSpriteFrames(path, frames, error));
  EXPECT_EQ(error, 100);
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(LoadSpriteFrames(TestDir() + "NONE.DIV", frames, error));
  EXPECT_EQ(error, 2);
}

}  // namespace
