// Text in the 8 × 8 font of the video BIOS and in the stroked Triplex font, in the drawing colour.
#include <cmath>

#include "platform/bgi/state.h"
#include "platform/bgi/strokefont.h"
#include "platform/pc/romfont.h"

namespace {

// Font units to pixels of the stroked font: size 4 gives capitals of 28 pixels.
double StrokeScale(int size) { return size / 3.0; }

const TStrokeGlyph* StrokeGlyph(uint8_t c) {
  if (c < 32 || c > 126) c = '?';
  return &TriplexGlyphs[c - 32];
}

int StrokeAdvance(uint8_t c, int size) {
  const TStrokeGlyph* g = StrokeGlyph(c);
  return static_cast<int>(std::lround((g->Right - g->Left) * StrokeScale(size)));
}

// Text runs along u and v goes down the glyphs; vertical text turns that a quarter turn
// anticlockwise, running upwards from the start point.
struct TTextFrame {
  int X, Y;  // where u = v = 0 lands
  bool Vertical;
  void Plot(int u, int v, int colour) const {
    if (Vertical)
      PlotPixel(X + v, Y - u, colour, CopyPut);
    else
      PlotPixel(X + u, Y + v, colour, CopyPut);
  }
  void Line(double u1, double v1, double u2, double v2, int colour, bool thick) const {
    int x1 = static_cast<int>(std::lround(u1)), y1 = static_cast<int>(std::lround(v1));
    int x2 = static_cast<int>(std::lround(u2)), y2 = static_cast<int>(std::lround(v2));
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    for (;;) {
      Plot(x1, y1, colour);
      if (thick) {
        Plot(x1 + 1, y1, colour);
        Plot(x1, y1 + 1, colour);
      }
      if (x1 == x2 && y1 == y2) break;
      int e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        x1 += sx;
      }
      if (e2 < dx) {
        err += dx;
        y1 += sy;
      }
    }
  }
};

}  // namespace

void SetTextStyle(int font, int direction, int size) {
  TGraphState& g = Graph();
  if (font != DefaultFont && font != TriplexFont) {
    g.Result = grInvalidFontNum;
    return;
  }
  if (font == TriplexFont && !g.FontRegistered) {
    g.Result = grFileNotFound;  // not linked: it would have to come from a file
    font = DefaultFont;
  }
  g.Font = font;
  g.Direction = direction == VertDir ? VertDir : HorizDir;
  g.Size = size < 1 ? 1 : size > 10 ? 10 : size;
}

void SetTextJustify(int horizontal, int vertical) {
  Graph().HJustify = horizontal;
  Graph().VJustify = vertical;
}

int TextWidth(const std::string& text) {
  TGraphState& g = Graph();
  if (g.Font == DefaultFont) return static_cast<int>(text.size()) * 8 * g.Size;
  int w = 0;
  for (unsigned char c : text) w += StrokeAdvance(c, g.Size);
  return w;
}

int TextHeight(const std::string&) {
  TGraphState& g = Graph();
  if (g.Font == DefaultFont) return 8 * g.Size;
  return static_cast<int>(std::lround((StrokeBaseline - StrokeTop) * StrokeScale(g.Size)));
}

void OutTextXY(int x, int y, const std::string& text) {
  TGraphState& g = Graph();
  int width = TextWidth(text), height = TextHeight(text);
  int du = g.HJustify == CenterText ? width / 2 : g.HJustify == RightText ? width - 1 : 0;
  int dv = g.VJustify == CenterText ? height / 2 : g.VJustify == BottomText ? height - 1 : 0;
  TTextFrame frame{x, y, g.Direction == VertDir};
  if (frame.Vertical) {
    frame.X -= dv;
    frame.Y += du;
  } else {
    frame.X -= du;
    frame.Y -= dv;
  }
  int u = 0;
  if (g.Font == DefaultFont) {
    int s = g.Size;
    for (unsigned char c : text) {
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if (RomFont8x8[c][row] & (0x80 >> col))
            for (int a = 0; a < s; ++a)
              for (int b = 0; b < s; ++b) frame.Plot(u + col * s + b, row * s + a, g.Colour);
      u += 8 * s;
    }
  } else {
    double scale = StrokeScale(g.Size);
    bool thick = g.Thickness == ThickWidth;
    for (unsigned char c : text) {
      const TStrokeGlyph* glyph = StrokeGlyph(c);
      bool penDown = false;
      double lu = 0, lv = 0;
      for (int i = 0; i < glyph->Count; ++i) {
        int px = glyph->Points[2 * i], py = glyph->Points[2 * i + 1];
        if (px == -128) {
          penDown = false;
          continue;
        }
        double pu = u + (px - glyph->Left) * scale, pv = (py - StrokeTop) * scale;
        if (penDown) frame.Line(lu, lv, pu, pv, g.Colour, thick);
        lu = pu;
        lv = pv;
        penDown = true;
      }
      u += StrokeAdvance(c, g.Size);
    }
  }
  Framebuffer().Touch();
}

void OutText(const std::string& text) {
  TGraphState& g = Graph();
  OutTextXY(g.PenX, g.PenY, text);
  if (g.Direction == HorizDir && g.HJustify == LeftText) g.PenX += TextWidth(text);
}
