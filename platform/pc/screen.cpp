/*
 * Keeps the screen as one flat array of cells, packed row by row at the current width, and turns
 * rows into UTF-8 text.
 */
#include "platform/pc/screen.h"

#include <algorithm>

#include "platform/rtl/cp437.h"

void TTextScreen::SetWidth(int width) {
  Columns = std::clamp(width, ScreenWidth, MaxScreenWidth);
  // The width is also the row stride, so old cells would shift: index 80 is the start of row 1 at
  // 80 columns but column 80 of row 0 at 132.
  Clear();
}

void TTextScreen::Clear(uint8_t attr) {
  Cells.fill(TScreenCell{' ', attr});
  Dirty = true;
}

void TTextScreen::WriteCell(int x, int y, TScreenCell cell) {
  if (x < 0 || y < 0 || x >= Columns || y >= ScreenHeight) return;
  TScreenCell& target = Cells[static_cast<size_t>(y * Columns + x)];
  // Rewriting the same content leaves Dirty alone, so it asks for no new present.
  if (target == cell) return;
  target = cell;
  Dirty = true;
}

TScreenCell TTextScreen::ReadCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= Columns || y >= ScreenHeight) return {};
  return Cells[static_cast<size_t>(y * Columns + x)];
}

std::string TTextScreen::RowText(int y) const {
  std::string row;
  for (int x = 0; x < Columns; ++x) row.push_back(static_cast<char>(ReadCell(x, y).Char));
  // Every cell shows a glyph, control characters too (the screen's font has them).
  std::string out;
  for (unsigned char c : row) {
    // Three bytes are enough, as code page 437 maps below U+10000: U+00E9 becomes C3 A9 and U+2588
    // becomes E2 96 88.
    char32_t u = Cp437ToChar32(c);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

std::string TTextScreen::DumpText() const {
  std::string out;
  for (int y = 0; y < ScreenHeight; ++y) out += RowText(y) + "\n";
  return out;
}

TTextScreen& TextScreen() {
  static TTextScreen screen;
  return screen;
}
