/*
 * Shifts panel coordinates by X1 and Y1 and draws in one of two ways. Rows, columns and text go
 * straight to the framebuffer in the panel's own Color and TextColor; frames and free lines go
 * through TGraphics in the colour it holds. SetColor sets both, but TGraphics is shared, so
 * another panel's SetColor also changes the colour of this panel's Frame and Line. Init must come
 * first, as it supplies the graphics pointer.
 */
#include "graphics/panel.h"

#include <algorithm>
#include <cmath>

#include "graphics/fastdraw.h"
#include "graphics/kitfont.h"

void TPanel::Init(TGraphics& graphics, int x1, int y1, int x2, int y2) {
  Graphics = &graphics;
  X1 = static_cast<int16_t>(x1);
  Y1 = static_cast<int16_t>(y1);
  X2 = static_cast<int16_t>(x2);
  Y2 = static_cast<int16_t>(y2);
  // Width and Height are the offsets of the last column and row, not counts: x from 10 to 30 gives
  // Width 20 and 21 columns. Loops up to them therefore include the end.
  Width = static_cast<int16_t>(x2 - x1);
  Height = static_cast<int16_t>(y2 - y1);
  // Only the panel's fields are reset here; TGraphics keeps its colour until SetColor is called.
  Color = Black;
  TextColor = White;
}

void TPanel::SetColor(int c) {
  Graphics->SetColor(c);
  Graphics->SetFillStyle(SolidFill, c);
  Color = static_cast<int16_t>(c);
}

void TPanel::SetLineStyle(int style, uint16_t pattern, int thickness) {
  Graphics->SetLineStyle(style, pattern, thickness);
}

void TPanel::Erase() {
  // A panel may reach past the screen (the splash's sea panel ends at x = 640); the viewport stays on it.
  TGraphics& g = *Graphics;
  const int maxX = g.GetMaxX(), maxY = g.GetMaxY();
  g.SetViewPort(std::max<int>(X1, 0), std::max<int>(Y1, 0), std::min<int>(X2, maxX), std::min<int>(Y2, maxY), true);
  int keep = g.GetBkColor();
  // ClearViewPort fills with the background colour, so black is put in for the call and the former
  // colour put back after it.
  g.SetBkColor(Black);
  g.ClearViewPort();
  g.SetBkColor(keep);
  // The full screen becomes the viewport, whatever was set before the call.
  g.SetViewPort(0, 0, maxX, maxY, true);
}

void TPanel::Frame() { Graphics->Rectangle(X1, Y1, X2, Y2); }

void TPanel::Bevel() {
  SetColor(White);
  HLine(0, Width, 0);
  HLine(1, Width - 1, 1);
  VLine(0, 0, Height);
  VLine(1, 1, Height - 1);
  // The dark lines go over the white ones but start one pixel further along, so the top right and
  // bottom left corners stay white.
  SetColor(DarkGray);
  HLine(1, Width, Height);
  HLine(2, Width, Height - 1);
  VLine(Width, 1, Height);
  VLine(Width - 1, 2, Height);
}

void TPanel::Fill() {
  for (int y = 0; y <= Height; ++y) HLine(0, Width, y);
}

void TPanel::FillInterior() {
  if (Height < 4) return;
  for (int y = 2; y <= Height - 2; ++y) HLine(2, Width - 2, y);
}

// Colours stay changed afterwards: later text on the panel is black on light grey unless they are
// set again.
void TPanel::Draw() {
  Bevel();
  SetColor(LightGray);
  FillInterior();
  SetTextColor(Black);
}

void TPanel::HLine(int x1, int x2, int y) {
  FastHLine(Graphics->Screen(), x1 + X1, x2 + X1, y + Y1, static_cast<uint8_t>(Color));
}

void TPanel::VLine(int x, int y1, int y2) {
  FastVLine(Graphics->Screen(), x + X1, y1 + Y1, y2 + Y1, static_cast<uint8_t>(Color));
}

void TPanel::Box(int x1, int y1, int x2, int y2) {
  HLine(x1, x2, y1);
  HLine(x1, x2, y2);
  VLine(x1, y1, y2);
  VLine(x2, y1, y2);
}

void TPanel::Bar(int x1, int y1, int x2, int y2) {
  // Callers may give the lower edge first, as the level bar does; the swap decides which row is
  // left out.
  if (y2 < y1) std::swap(y1, y2);
  for (int y = y1; y < y2; ++y) HLine(x1, x2, y);  // the row y2 itself is not filled
}

void TPanel::Grid(uint8_t nx, uint8_t ny) {
  // A count of zero draws no lines, and the test comes before the division. Taking off 0.3 makes a
  // fraction round up only from 0.8 on.
  for (int i = 0; i <= nx && nx > 0; ++i)
    VLine(static_cast<int>(std::lround(i * static_cast<double>(Width) / nx - 0.3)), 0, Height);
  for (int i = 0; i <= ny && ny > 0; ++i)
    HLine(0, Width, static_cast<int>(std::lround(i * static_cast<double>(Height) / ny - 0.3)));
}

void TPanel::MoveTo(int x, int y) { Graphics->MoveTo(x + X1, y + Y1); }
void TPanel::LineTo(int x, int y) { Graphics->LineTo(x + X1, y + Y1); }
void TPanel::Line(int x1, int y1, int x2, int y2) { Graphics->Line(x1 + X1, y1 + Y1, x2 + X1, y2 + Y1); }
void TPanel::PutPixel(int x, int y) { Graphics->PutPixel(x + X1, y + Y1, Color); }

void TPanel::DrawChar(int x, int y, uint8_t ch) {
  const uint8_t* glyph = KitGlyph8x8(ch);
  for (int row = 0; row < 8; ++row)
    FastCellRow(Graphics->Screen(), x + X1, y + Y1 + row, glyph[row], static_cast<uint8_t>(TextColor),
                static_cast<uint8_t>(Color));
}

void TPanel::Text(int x, int y, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) DrawChar(x + 8 * static_cast<int>(i), y, static_cast<uint8_t>(s[i]));
}

void TPanel::SmallChar(int x, int y, uint8_t ch) {
  const uint8_t* glyph = SmallGlyph(ch);
  for (int row = 0; row < 6; ++row) {
    // Even rows are in the high nibble and odd rows in the low one: rows 2 and 3 both come from
    // byte 1.
    uint8_t nibble = row % 2 ? glyph[row / 2] & 0x0F : glyph[row / 2] >> 4;
    // The glyph's 4 columns, then 4 columns of background: the cell is 8 pixels wide.
    FastCellRow(Graphics->Screen(), x + X1, y + Y1 + row, static_cast<uint8_t>(nibble << 4),
                static_cast<uint8_t>(TextColor), static_cast<uint8_t>(Color));
  }
}

// Characters advance 5 pixels but paint 8, so each one covers the last 3 background columns of its
// predecessor. Drawing must run left to right, or those columns would wipe out the next glyph.
void TPanel::SmallText(int x, int y, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) SmallChar(x + 5 * static_cast<int>(i), y, static_cast<uint8_t>(s[i]));
}
