/*
 * Draws the pictures into the shared framebuffer and judges them by pixels and byte counts. The
 * logbook scene makes a round trip: drawn, encoded, written to disk, shown again and compared with
 * the first drawing. The diver frames are put back on the screen one by one to probe their
 * borders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/bitmap.h"
#include "graphics/screen.h"
#include "graphics/sprites.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/testing.h"
#include "resources/pictures/scene.h"

namespace {

class PicturesTest : public testing::Test {
 protected:
  TGraphics Graphics{Framebuffer()};
  void SetUp() override {
    Framebuffer().SetHooks({});
    GraphicsInit(Graphics, false);
  }
  void TearDown() override { Graphics.CloseGraph(); }
};

TEST_F(PicturesTest, LogbookSceneReadsBackAndKeepsTheDiversBandEven) {
  TPicturePalette palette = DrawLogbookScene(Graphics);
  std::vector<uint8_t> bmp = EncodeBitmap(Framebuffer(), palette);
  std::string path = TestDir() + "QD.BMP";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Show opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
  // A copy is needed because Show draws into the same framebuffer that holds the scene.
  std::vector<uint8_t> drawn(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) drawn[y * 640 + x] = Framebuffer().Pixel(x, y);
  TBitmapScreen bitmap(Framebuffer());
  ASSERT_TRUE(bitmap.Select(0x12));
  ASSERT_EQ(bitmap.Show(path), bmShown);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(Framebuffer().Pixel(x, y), drawn[y * 640 + x]) << x << "," << y;
      ASSERT_NE(drawn[y * 640 + x], 0) << "colour 0 would keep an old diver on the redraw";
      if (y >= 115 && y <= 330 && x <= 490) {
        ASSERT_EQ(drawn[y * 640 + x], 1) << x << "," << y;
      }
    }
}

TEST_F(PicturesTest, SpritesAndWatermarkHaveTheirSizes) {
  std::vector<uint8_t> frames = DrawDiverFrames(Graphics);
  ASSERT_EQ(frames.size(), SpriteFileSize);
  for (int f = 0; f < SpriteFrames; ++f) {
    // The image header holds the largest x and y, not the width and height: an 80 by 55 frame
    // gives 79 and 54.
    EXPECT_EQ(frames[f * SpriteFrameSize], 79);
    EXPECT_EQ(frames[f * SpriteFrameSize + 2], 54);
  }
  // The frames differ: the diver kicks.
  EXPECT_NE(std::vector<uint8_t>(frames.begin(), frames.begin() + SpriteFrameSize),
            std::vector<uint8_t>(frames.begin() + 4 * SpriteFrameSize, frames.begin() + 5 * SpriteFrameSize));
  // Their edges are background (colour 1), so the moving diver leaves no trail.
  ASSERT_TRUE(TBitmapScreen(Framebuffer()).Select(0x12));
  for (int f = 0; f < SpriteFrames; ++f) {
    // CopyPut replaces the whole 80 by 55 area, so no frame is judged by pixels of the one before.
    ASSERT_TRUE(Graphics.PutImage(0, 0, frames.data() + f * SpriteFrameSize, SpriteFrameSize, CopyPut));
    for (int x = 0; x < 80; ++x)
      for (int y : {0, 1, 2, 53, 54}) ASSERT_EQ(Framebuffer().Pixel(x, y), 1) << f << ": " << x << "," << y;
    for (int y = 0; y < 55; ++y) ASSERT_EQ(Framebuffer().Pixel(0, y), 1) << f << ": " << y;
  }
  std::vector<uint8_t> watermark = DrawWatermark(Graphics);
  // 299 rows of 80 bytes are 23920 bytes, or 186.875 records; only the 186 whole ones count, 23808
  // bytes.
  EXPECT_EQ(watermark.size(), 186u * 128);  // the VGA graph: (389 − 90) × 80 / 128 records
}

}  // namespace
