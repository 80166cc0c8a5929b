// The PC's text screen: 80 x 25 cells of a code page 437 character and an attribute byte
// (low nibble foreground, high nibble background, bit 7 blink or bright background), and a cursor.
// Views write cells here; the display presents the whole screen once per pass of the event loop.
// A program that can use them takes more columns on a wider display, up to 132 (the widest text
// mode of the PC's adapters); the screen keeps 25 rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int ScreenWidth = 80;  // the columns of the standard text mode
constexpr int MaxScreenWidth = 132;
constexpr int ScreenHeight = 25;

struct TScreenCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
  bool operator==(const TScreenCell&) const = default;
};

class TTextScreen {
 public:
  TTextScreen() { Clear(); }

  int Width() const { return Columns; }
  // Another number of columns (clamped to ScreenWidth .. MaxScreenWidth); the screen is cleared.
  void SetWidth(int width);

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
  int Columns = ScreenWidth;
  std::array<TScreenCell, MaxScreenWidth * ScreenHeight> Cells;
};

// The one text screen of the program.
TTextScreen& TextScreen();
