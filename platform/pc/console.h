// The console the installer talks through: keys in, text out. The terminal is one kind
// (install/termconsole.*); tests feed keys and read back what was written.
#pragma once

#include <cstdint>
#include <string>

class TConsole {
 public:
  virtual ~TConsole() = default;

  // The next key (PC key code, platform/pc/keys.h); Esc when no more input will come.
  virtual uint16_t ReadKey() = 0;
  // UTF-8 text on the current line.
  virtual void Write(const std::string& text) = 0;
  virtual void NewLine() = 0;
  virtual void ClearScreen() = 0;
  // The column the cursor is in (0-based) and the width of the screen.
  virtual int Column() const = 0;
  virtual int Width() const = 0;
  // Shows an input field's visible text (code page 437) from the given column of the current
  // line, clears the rest of the line and puts the cursor at cursorColumn.
  virtual void ShowField(int startColumn, const std::string& text, int cursorColumn) = 0;
};
