/*
 * Checks the framebuffer on local objects, which have no hooks until a test sets them, so no real
 * display takes part. The tests cover what a mode change resets, how plane writes mix with
 * existing pixels, and how the Enter and Leave hooks take part in a switch.
 */
#include "platform/pc/framebuffer.h"

#include <gtest/gtest.h>

TEST(Framebuffer, ModesSetHeightClearAndLoadTheDefaultPalette) {
  TFramebuffer fb;
  EXPECT_FALSE(fb.IsGraphics());
  ASSERT_TRUE(fb.SetVideoMode(TFramebuffer::EgaHiMode));
  EXPECT_EQ(fb.Height(), 350);
  fb.SetPixel(5, 349, 9);
  fb.SetPixel(5, 350, 9);  // below the EGA screen: dropped
  EXPECT_EQ(fb.Pixel(5, 349), 9);
  EXPECT_EQ(fb.Pixel(5, 350), 0);
  fb.SetPaletteRegister(3, 40);
  ASSERT_TRUE(fb.SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_EQ(fb.Height(), 480);
  EXPECT_EQ(fb.Pixel(5, 349), 0);
  EXPECT_EQ(fb.PaletteRegister(3), 3);
  EXPECT_EQ(fb.PaletteRegister(6), 20);  // brown
  EXPECT_EQ(fb.ShownRgb(6), 0xAA5500u);
  // Register 9 holds 57 (binary 111001): blue is 42 + 21 = 63, red and green are 21 each, which
  // widen to FF and 55.
  EXPECT_EQ(fb.ShownRgb(9), 0x5555FFu);
  EXPECT_EQ(fb.ShownRgb(15), 0xFFFFFFu);
  EXPECT_FALSE(fb.SetVideoMode(0x13));
  EXPECT_EQ(fb.VideoMode(), TFramebuffer::VgaHiMode);
}

TEST(Framebuffer, MapMaskWritesOnlyTheSelectedPlanes) {
  TFramebuffer fb;
  fb.SetVideoMode(TFramebuffer::VgaHiMode);
  for (int x = 0; x < 8; ++x) fb.SetPixel(8 + x, 2, 6);
  // Byte 1 of row 2 covers columns 8 to 15. 0xA5 is 10100101, and with plane 0 alone selected a 1
  // bit turns 6 into 7 while a 0 bit leaves 6.
  fb.WritePlanes(2 * 80 + 1, 0xA5, 0x01);
  const uint8_t expected[8] = {7, 6, 7, 6, 6, 7, 6, 7};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(fb.Pixel(8 + x, 2), expected[x]) << x;
  fb.WritePlanes(80 * 480, 0xFF, 0x0F);  // past the screen: ignored
}

TEST(Framebuffer, GraphicsNeedsTheDisplaysConsent) {
  TFramebuffer fb;
  int left = 0;
  fb.SetHooks({[](std::string& error) {
                 error = "no display";
                 return false;
               },
               [&] { ++left; }, nullptr});
  EXPECT_FALSE(fb.SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_EQ(fb.LastError(), "no display");
  EXPECT_FALSE(fb.IsGraphics());
  fb.SetHooks({[](std::string&) { return true; }, [&] { ++left; }, nullptr});
  EXPECT_TRUE(fb.SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_TRUE(fb.SetVideoMode(TFramebuffer::TextMode));
  // The refused switch never entered graphics, so only the second one counts as left.
  EXPECT_EQ(left, 1);
}
