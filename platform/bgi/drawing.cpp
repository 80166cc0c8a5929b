// Pixels, lines, rectangles, bars, circles and pie slices.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/bgi/state.h"

namespace {

// Indexed by FillPattern, with one byte for each of eight rows; FillBit takes the leftmost pixel
// from the highest bit. UserFill uses UserPattern instead of this table.
constexpr uint8_t FillPatterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

// Scales the horizontal radius to rows: at an aspect of 0.8 a radius of 100 becomes 80.
int YRadius(int radius, double aspect) { return static_cast<int>(std::lround(radius * aspect)); }

// The points of an ellipse outline, each once, by the midpoint method.
template <typename F>
void EllipsePoints(int rx, int ry, F&& point) {
  // Flat shapes are drawn as straight lines. With ry 0 the stepping below would deliver the centre
  // alone.
  if (rx <= 0 || ry <= 0) {
    for (int x = -rx; x <= rx; ++x) point(x, 0);
    for (int y = -ry; y <= ry; ++y) point(0, y);
    return;
  }
  auto four = [&](int x, int y) {
    point(x, y);
    // Points on an axis are their own mirror image; the tests keep them from being delivered
    // twice.
    if (x != 0) point(-x, y);
    if (y != 0) point(x, -y);
    if (x != 0 && y != 0) point(-x, -y);
  };
  // 64 bits are needed because a2 * b2 grows with the fourth power of the radius: at 300 it is
  // already 8.1 billion.
  long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
  int x = 0, y = ry;
  long long px = 0, py = 2 * a2 * y;
  long long p = b2 - a2 * ry + a2 / 4;
  // In the flatter part of the arc x advances by one each time, and y drops only when p is not
  // negative, meaning that the midpoint is not inside the ellipse. With both radii 2 this part
  // delivers (0,2) and (1,2), and the next loop (2,1) and (2,0).
  while (px < py) {
    four(x, y);
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  // In the steep part y takes over as the stepping axis, so p is computed anew for the midpoint
  // one row down and half a pixel to the right.
  p = static_cast<long long>(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2);
  while (y >= 0) {
    four(x, y);
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

double AngleOf(int x, int y, int rx, int ry) {
  // Screen y grows downwards; angles grow counter-clockwise on the screen.
  double a = std::atan2(-static_cast<double>(y) * rx / std::max(ry, 1), static_cast<double>(x)) * 180.0 / M_PI;
  return a < 0 ? a + 360.0 : a;
}

bool InSweep(double a, int start, int end) {
  if (end - start >= 360) return true;
  double s = std::fmod(start, 360.0), e = std::fmod(end, 360.0);
  if (s < 0) s += 360;
  if (e < 0) e += 360;
  // A start above the end means that the sweep crosses 0: 270 to 450 wraps to 270 and 90, and an
  // angle of 10 is accepted by the second test. Half a degree of tolerance on both sides keeps the
  // pixels along the edges.
  return s <= e ? a >= s - 0.5 && a <= e + 0.5 : a >= s - 0.5 || a <= e + 0.5;
}

}  // namespace

// A line of one-pixel width with the line style's pattern, the pattern running along the major
// axis; thick lines add the neighbours across it.
void TGraphics::DrawLine(int x1, int y1, int x2, int y2) {
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  int bit = 0;
  WalkLine(x1, y1, x2, y2, [&](int x, int y) {
    // The counter advances for gaps too, as it sits in the condition, and the pattern repeats
    // after 16 steps. It restarts with each call, so joined lines do not continue the pattern.
    if (LinePattern & (0x8000 >> (bit++ & 15))) {
      PlotPixel(x, y, Colour, WriteMode);
      if (Thickness == ThickWidth) {
        if (steep) {
          PlotPixel(x - 1, y, Colour, WriteMode);
          PlotPixel(x + 1, y, Colour, WriteMode);
        } else {
          PlotPixel(x, y - 1, Colour, WriteMode);
          PlotPixel(x, y + 1, Colour, WriteMode);
        }
      }
    }
  });
}

bool TGraphics::FillBit(int x, int y) const {
  const uint8_t* pattern = FillPattern == UserFill ? UserPattern : FillPatterns[FillPattern];
  // Expects screen coordinates, which is why the callers add the viewport's origin; neighbouring
  // fills then share one pattern grid.
  return pattern[y & 7] & (0x80 >> (x & 7));
}

void TGraphics::PutPixel(int x, int y, int colour) {
  PlotPixel(x, y, colour, CopyPut);
  Fb.Touch();
}

void TGraphics::Line(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y2);
  Fb.Touch();
}

void TGraphics::LineTo(int x, int y) {
  Line(PenX, PenY, x, y);
  MoveTo(x, y);
}

void TGraphics::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  DrawLine(x1, y1, x2, y1);
  // A rectangle one row high is a single line. Drawing it twice would erase it in exclusive-or
  // mode.
  if (y2 > y1) DrawLine(x1, y2, x2, y2);
  // The sides leave out the corners, so that exclusive-or rectangles keep them.
  if (y2 - y1 > 1) {
    DrawLine(x1, y1 + 1, x1, y2 - 1);
    if (x2 > x1) DrawLine(x2, y1 + 1, x2, y2 - 1);
  }
  Fb.Touch();
}

void TGraphics::Bar(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    if (FillPattern == SolidFill) {
      FillSpan(x1, x2, y, FillColour);
      continue;
    }
    for (int x = x1; x <= x2; ++x)
      PlotPixel(x, y, FillBit(x + View.X1, y + View.Y1) ? FillColour : BkColour, CopyPut);
  }
  Fb.Touch();
}

void TGraphics::Circle(int x, int y, int radius) {
  if (radius < 0) return;
  auto ring = [&](int r) {
    EllipsePoints(r, YRadius(r, GetAspect()), [&](int px, int py) { PlotPixel(x + px, y + py, Colour, CopyPut); });
  };
  ring(radius);
  // A thick outline is three rings; a radius of 0 has no inner one.
  if (Thickness == ThickWidth) {
    ring(radius + 1);
    if (radius > 0) ring(radius - 1);
  }
  Fb.Touch();
}

void TGraphics::PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  if (radius < 0) return;
  // Makes a sweep through 0 run forwards: 350 to 10 becomes 350 to 370.
  if (endAngle < startAngle) endAngle += 360;
  int rx = radius, ry = YRadius(radius, GetAspect());
  // The inside: every pixel of the ellipse whose direction lies in the sweep.
  for (int py = -ry; py <= ry; ++py) {
    for (int px = -rx; px <= rx; ++px) {
      double nx = rx ? static_cast<double>(px) / rx : 0, ny = ry ? static_cast<double>(py) / ry : 0;
      if (nx * nx + ny * ny > 1.0) continue;
      // The centre has no direction and is exempt from the angle test, so it is filled for any
      // sweep.
      if ((px || py) && !InSweep(AngleOf(px, py, rx, ry), startAngle, endAngle)) continue;
      int sx = x + px, sy = y + py;
      PlotPixel(sx, sy, FillBit(sx + View.X1, sy + View.Y1) ? FillColour : BkColour, CopyPut);
    }
  }
  // The outline in the drawing colour: the arc and the two radii.
  EllipsePoints(rx, ry, [&](int px, int py) {
    if (InSweep(AngleOf(px, py, rx, ry), startAngle, endAngle)) PlotPixel(x + px, y + py, Colour, CopyPut);
  });
  int keepMode = WriteMode;
  // DrawLine takes its mode from WriteMode, unlike the CopyPut passed above. In exclusive-or mode
  // the two radii would cancel each other at the centre, so the mode is switched and then
  // restored.
  WriteMode = CopyPut;
  for (int a : {startAngle, endAngle}) {
    double r = a * M_PI / 180.0;
    // The sine is subtracted because screen rows grow downwards: 90 degrees ends ry rows above the
    // centre.
    DrawLine(x, y, x + static_cast<int>(std::lround(std::cos(r) * rx)),
             y - static_cast<int>(std::lround(std::sin(r) * ry)));
  }
  WriteMode = keepMode;
  Fb.Touch();
}
