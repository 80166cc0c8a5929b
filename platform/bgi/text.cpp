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
// anticlockwise, running upwards from the start point. Plot(x, y, colour) sets one pixel.
template <typename TPlot>
struct TTextFrame {
  int X, Y;  // where u = v = 0 lands
  bool Vertical;
  TPlot PlotAt;
  void Plot(int u, int v, int colour) const {
    if (Vertical)
      PlotAt(X + v, Y - u, colour);
    else
      PlotAt(X + u, Y + v, colour);
  }
  void Line(double u1, double v1, double u2, double v2, int colour, bool thick) const {
    int x1 = static_cast<int>(std::lround(u1)), y1 = static_cast<int>(std::lround(v1));
    int x2 = static_cast<int>(std::lround(u2)), y2 = static_cast<int>(std::lround(v2));
    WalkLine(x1, y1, x2, y2, [&](int x, int y) {
      Plot(x, y, colour);
      if (thick) {
        Plot(x + 1, y, colour);
        Plot(x, y + 1, colour);
      }
    });
  }
};

}  // namespace

void TGraphics::SetTextStyle(int font, int direction, int size) {
  if (font != DefaultFont && font != TriplexFont) {
    Result = grInvalidFontNum;
    return;
  }
  if (font == TriplexFont && !FontRegistered) {
    Result = grFileNotFound;  // not linked: it would have to come from a file
    font = DefaultFont;
  }
  Font = font;
  Direction = direction == VertDir ? VertDir : HorizDir;
  Size = size < 1 ? 1 : size > 10 ? 10 : size;
}

int TGraphics::TextWidth(const std::string& text) const {
  if (Font == DefaultFont) return static_cast<int>(text.size()) * 8 * Size;
  int w = 0;
  for (unsigned char c : text) w += StrokeAdvance(c, Size);
  return w;
}

int TGraphics::TextHeight(const std::string&) const {
  if (Font == DefaultFont) return 8 * Size;
  return static_cast<int>(std::lround((StrokeBaseline - StrokeTop) * StrokeScale(Size)));
}

void TGraphics::OutTextXY(int x, int y, const std::string& text) {
  int width = TextWidth(text), height = TextHeight(text);
  int du = HJustify == CenterText ? width / 2 : HJustify == RightText ? width - 1 : 0;
  int dv = VJustify == CenterText ? height / 2 : VJustify == BottomText ? height - 1 : 0;
  auto plot = [this](int px, int py, int colour) { PlotPixel(px, py, colour, CopyPut); };
  TTextFrame<decltype(plot)> frame{x, y, Direction == VertDir, plot};
  if (frame.Vertical) {
    frame.X -= dv;
    frame.Y += du;
  } else {
    frame.X -= du;
    frame.Y -= dv;
  }
  int u = 0;
  if (Font == DefaultFont) {
    int s = Size;
    for (unsigned char c : text) {
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if (RomFont8x8[c][row] & (0x80 >> col))
            for (int a = 0; a < s; ++a)
              for (int b = 0; b < s; ++b) frame.Plot(u + col * s + b, row * s + a, Colour);
      u += 8 * s;
    }
  } else {
    double scale = StrokeScale(Size);
    bool thick = Thickness == ThickWidth;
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
        if (penDown) frame.Line(lu, lv, pu, pv, Colour, thick);
        lu = pu;
        lv = pv;
        penDown = true;
      }
      u += StrokeAdvance(c, Size);
    }
  }
  Fb.Touch();
}

void TGraphics::OutText(const std::string& text) {
  OutTextXY(PenX, PenY, text);
  if (Direction == HorizDir && HJustify == LeftText) PenX += TextWidth(text);
}
