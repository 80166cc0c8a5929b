/*
 * Draws the program's still pictures with graphics calls and turns them into file bytes. Each
 * scene function clears the screen, paints from back to front and returns the palette that gives
 * its colour numbers their meaning; EncodeBitmap then combines that palette with the framebuffer's
 * pixels, so it must run before anything else is drawn. The watermark needs no palette: it is
 * reduced to one bit per pixel.
 */
#include "resources/pictures/scene.h"

#include <cmath>

#include "platform/bgi/graph.h"

namespace {

// Thresholds 0 to 15, each once, spread so that neighbouring values lie apart and the mix looks
// even.
constexpr uint8_t Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Row by row from colour a to colour b between y1 and y2, by ordered dithering.
void Blend(TGraphics& g, int x1, int x2, int y1, int y2, int a, int b) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      // The level runs from 0 to 15 down the area. With y1 = 0 and y2 = 114, row 57 gives 57 * 16
      // / 115 = 7, so 7 of every 16 pixels take colour b. The first row is pure a.
      int level = (y - y1) * 16 / std::max(1, y2 - y1 + 1);
      g.PutPixel(x, y, Bayer[y & 3][x & 3] < level ? b : a);
    }
}

void SolidBar(TGraphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetFillStyle(SolidFill, colour);
  g.Bar(x1, y1, x2, y2);
}

void Seaweed(TGraphics& g, int x, int top, int bottom, double phase) {
  g.SetColor(Magenta);
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  int lastX = x, lastY = bottom;
  for (int y = bottom; y >= top; y -= 4) {
    // The stem grows upwards in steps of 4 rows and sways up to 6 pixels to either side of x.
    int nx = x + static_cast<int>(std::lround(6 * std::sin(phase + (bottom - y) / 14.0)));
    g.Line(lastX, lastY, nx, y);
    lastX = nx;
    lastY = y;
  }
  // The line style stays set in g, so the thick one would carry over into later lines.
  g.SetLineStyle(SolidLn, 0, NormWidth);
}

void Fish(TGraphics& g, int x, int y, int body, int fin) {
  FillEllipse(g, x, y, 12, 5, body);
  g.SetColor(fin);  // the tail
  // Upright lines growing from 1 pixel at x - 12 to 13 pixels at x - 18 make a triangle behind a
  // fish that faces right.
  for (int i = 0; i <= 6; ++i) g.Line(x - 12 - i, y - i, x - 12 - i, y + i);
  g.PutPixel(x + 7, y - 1, White);
}

}  // namespace

void FillEllipse(TGraphics& g, int cx, int cy, int rx, int ry, int colour) {
  g.SetFillStyle(SolidFill, colour);
  for (int dy = -ry; dy <= ry; ++dy) {
    // The added 0.5 gives the outermost rows some width: for rx = 12 and ry = 5, f is 1 - 25 /
    // 25.5, about 0.02, and half becomes 2 instead of 0. It also avoids a division by zero when ry
    // is 0.
    double f = 1.0 - static_cast<double>(dy * dy) / (ry * ry + 0.5);
    if (f < 0) continue;
    int half = static_cast<int>(std::lround(rx * std::sqrt(f)));
    g.Bar(cx - half, cy + dy, cx + half, cy + dy);
  }
}

TPicturePalette DrawLogbookScene(TGraphics& g) {
  // Values are 0xRRGGBB, indexed by the colour constants, whose names no longer describe the
  // result: Green is the light water, Magenta the green weed, Brown the sand and LightBlue an
  // orange.
  TPicturePalette palette = {0x000000, 0x14469A, 0x5AAADC, 0x3278BE, 0x0A2864, 0x1E823C, 0xBEA064, 0xC0C0C0,
                             0x505050, 0xFF8C00, 0x78FF78, 0x78FFFF, 0xDC463C, 0xFF50FF, 0xFADC3C, 0xFFFFFF};
  g.ClearDevice();
  // Light water under the surface, darkening down to the diver's band.
  Blend(g, 0, 639, 0, 114, Green, Cyan);
  // Repaints the last 15 rows of the blend above, so the water reaches 14 parts of Blue in 16 just
  // before the solid band.
  Blend(g, 0, 639, 100, 114, Cyan, Blue);
  g.SetColor(White);
  for (int x = 0; x < 640; ++x) {
    int y = 3 + static_cast<int>(std::lround(2.5 * std::sin(x / 17.0)));
    g.PutPixel(x, y, White);
    if (x % 3 == 0) g.PutPixel(x, y + 1, Green);
  }
  // Sun rays.
  g.SetColor(Green);
  for (int r = 0; r < 6; ++r) {
    int x = 60 + r * 110;
    for (int y = 8; y < 100; y += 2) g.PutPixel(x + y / 3, y, White);
  }
  // One flat colour, the same as the background of the diver's frames, so their rectangles do not
  // show. Together with the blends above and below it covers all 480 rows, leaving no pixel at
  // colour 0.
  SolidBar(g, 0, 115, 639, 414, Blue);
  // Sand, with ripples, stones, coral and weed.
  Blend(g, 0, 639, 415, 479, Brown, Yellow);
  for (int y = 425; y < 480; y += 9)
    for (int x = 0; x < 640; ++x)
      if (std::sin(x / 9.0 + y) > 0.6) g.PutPixel(x, y + (x / 23) % 2, Yellow);
  FillEllipse(g, 90, 430, 38, 16, DarkGray);
  FillEllipse(g, 82, 424, 20, 7, LightGray);
  FillEllipse(g, 565, 440, 50, 20, DarkGray);
  FillEllipse(g, 552, 431, 26, 8, LightGray);
  // These tops start at row 360, below the band kept plain for the diver down to row 330. The weed
  // at the right may rise higher, being past column 490.
  for (int k = 0; k < 5; ++k) Seaweed(g, 20 + k * 9, 360 + k * 6, 440, k * 1.3);
  for (int k = 0; k < 4; ++k) Seaweed(g, 600 + k * 10, 340 + k * 8, 450, k * 0.9);
  g.SetColor(LightRed);
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  for (int a = -60; a <= 60; a += 30) {
    double r = a * M_PI / 180;
    g.Line(500, 460, 500 + static_cast<int>(28 * std::sin(r)), 460 - static_cast<int>(30 * std::cos(r)));
  }
  g.SetLineStyle(SolidLn, 0, NormWidth);
  // Fish and bubbles at the right, past the diver's way.
  Fish(g, 590, 180, Yellow, LightBlue);
  Fish(g, 560, 215, LightBlue, Yellow);
  Fish(g, 605, 245, Yellow, LightRed);
  g.SetColor(Cyan);
  // The remainder scatters the bubbles without random numbers, so the picture is the same at every
  // run.
  for (int i = 0; i < 9; ++i) g.Circle(520 + (i * 37) % 100, 130 + i * 28, 2 + i % 3);
  return palette;
}

TPicturePalette DrawSettingsScene(TGraphics& g) {
  // Here Brown is the pale green of the display and LightGreen the dark green of its digits.
  TPicturePalette palette = {0x000000, 0x0A1E5A, 0x1E50A0, 0x5A96D2, 0x000A32, 0x14826E, 0x9CC896, 0xC8C8C8,
                             0x464646, 0xFF8C00, 0x1E3C1E, 0x78FFFF, 0xDC3C32, 0xFF50FF, 0xFADC3C, 0xFFFFFF};
  g.ClearDevice();
  Blend(g, 0, 639, 0, 479, Green, Blue);
  // Rising bubbles.
  g.SetColor(Cyan);
  for (int i = 0; i < 40; ++i) g.Circle((i * 97) % 640, (i * 53) % 480, 1 + i % 4);
  // The computer: strap, case, display, buttons.
  SolidBar(g, 270, 20, 370, 459, DarkGray);
  for (int y = 30; y < 459; y += 22) SolidBar(g, 275, y, 365, y + 2, Red);
  FillEllipse(g, 320, 240, 150, 150, LightGray);
  FillEllipse(g, 320, 240, 140, 140, DarkGray);
  SolidBar(g, 215, 170, 425, 310, LightGray);
  SolidBar(g, 222, 177, 418, 303, Brown);
  g.SetColor(LightGreen);
  g.SetTextStyle(TriplexFont, HorizDir, 5);
  g.OutTextXY(236, 180, "12.4");
  g.SetTextStyle(TriplexFont, HorizDir, 2);
  g.OutTextXY(380, 200, "m");
  g.OutTextXY(236, 255, "DIVE 047");
  g.SetTextStyle(DefaultFont, HorizDir, 1);
  for (int i = 0; i < 3; ++i) {
    int a = 200 + i * 70;
    double r = a * M_PI / 180;
    // Rows count downwards, hence the minus: at 270 degrees the sine is -1 and the button sits at
    // row 398, at the bottom of the case.
    FillEllipse(g, 320 + static_cast<int>(158 * std::cos(r)), 240 - static_cast<int>(158 * std::sin(r)), 9, 9,
                LightBlue);
  }
  g.SetColor(White);
  g.Circle(320, 240, 150);
  return palette;
}

std::vector<uint8_t> DrawWatermark(TGraphics& g) {
  // 186 records fill the graph of the VGA screen from row 90 (299 rows of 80 bytes, rounded down).
  const int records = 186, rows = records * 128 / 80 + 1;
  g.ClearDevice();
  // A large fish and a wave line, in a sparse halftone so the curve stays readable over them.
  FillEllipse(g, 340, 150, 170, 70, Blue);
  g.SetFillStyle(SolidFill, Blue);
  for (int i = 0; i <= 80; ++i) g.Bar(170 - i, 150 - i, 170 - i, 150 + i);
  // Black is colour 0, which sets no bits below, so the eye stays open.
  FillEllipse(g, 440, 130, 14, 14, Black);
  for (int x = 0; x < 640; ++x)
    for (int t = 0; t < 3; ++t) g.PutPixel(x, 262 + t + static_cast<int>(std::lround(8 * std::sin(x / 40.0))), Blue);
  std::vector<uint8_t> plane(records * 128, 0);
  const TFramebuffer& fb = g.Screen();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 640; ++x) {
      size_t at = static_cast<size_t>(y) * 80 + x / 8;
      // The 23808 bytes fill 297 rows and 48 bytes of the next; the break ends that last, partial
      // row.
      if (at >= plane.size()) break;
      // Keeps every third pixel along a row, shifted from row to row. The leftmost pixel is the
      // highest bit: x = 10 goes to byte 1 of its row as 0x20.
      if (fb.Pixel(x, y) && (x + y) % 3 == 0) plane[at] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  return plane;
}

std::vector<uint8_t> EncodeBitmap(const TFramebuffer& fb, const TPicturePalette& palette) {
  const int width = 640, height = 480, stride = 320;
  // 118 bytes come before the pixels: headers of 14 and 40 bytes and 16 palette entries of 4. Two
  // pixels share a byte, so a row takes 320 bytes, a multiple of 4 that needs no padding.
  std::vector<uint8_t> f(118 + stride * height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, 118);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  f[26] = 1;
  f[28] = 4;
  put32(34, stride * height);
  put32(38, 2835);  // 72 dots per inch
  put32(42, 2835);
  put32(46, 16);
  for (int i = 0; i < 16; ++i) {
    // Blue comes first: 0x14469A is stored as 9A 46 14, and the fourth byte keeps its initial 0.
    f[54 + 4 * i] = palette[i] & 0xFF;
    f[55 + 4 * i] = (palette[i] >> 8) & 0xFF;
    f[56 + 4 * i] = (palette[i] >> 16) & 0xFF;
  }
  // Rows are stored from the bottom up, so r = 0 takes screen row 479. The left pixel of each pair
  // goes into the high four bits; colours must stay below 16.
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; x += 2)
      f[118 + r * stride + x / 2] =
          static_cast<uint8_t>(fb.Pixel(x, height - 1 - r) << 4 | fb.Pixel(x + 1, height - 1 - r));
  return f;
}
