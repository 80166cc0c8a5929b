// The PC's text screen: 80 x 25 cells of a code page 437 character and an attribute byte
// (low nibble foreground, high nibble background, bit 7 blink or bright background), and a cursor.
// Views write cells here; the display presents the whole screen once per pass of the event loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int ScreenWidth = 80;
constexpr int ScreenHeight = 25;

struct TScreenCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
  bool operator==(const TScreenCell&) const = default;
};

class TTextScreen {
 public:
  TTextScreen() { Clear(); }

  void Clear(uint8_t attr = 0x07);
  // Out-of-range positions are ignored on writes and read back as a blank cell.
  void WriteCell(int x, int y, TScreenCell cell);
  TScreenCell ReadCell(int x, int y) const;

  void SetCursor(int x, int y) { CursorX = x; CursorY = y; }
  int CursorX = 0, CursorY = 0;
  bool CursorVisible = false;
  bool CursorInsert = false;  // block cursor (overwrite) rather than underline

  // Changed since the last present (the display clears it).
  bool Dirty = true;

  // The characters of one row (or all rows, one line each) as UTF-8.
  std::string RowText(int y) const;
  std::string DumpText() const;

 private:
  std::array<TScreenCell, ScreenWidth * ScreenHeight> Cells;
};

// The one text screen of the program.
TTextScreen& TextScreen();
