// The installer's console on the terminal: keys read raw through termios and decoded as the
// other programs decode them, text written as it comes. The terminal is put back on every exit.
#pragma once

#include "platform/pc/console.h"
#include "platform/pc/term_input.h"

class TTermConsole : public TConsole {
 public:
  TTermConsole();
  ~TTermConsole() override;

  uint16_t ReadKey() override;
  void Write(const std::string& text) override;
  void NewLine() override;
  void ClearScreen() override;
  int Column() const override { return CursorColumn; }
  int Width() const override;
  void ShowField(int startColumn, const std::string& text, int cursorColumn) override;

 private:
  TTermInputDecoder Decoder;
  int CursorColumn = 0;
  bool InputEnded = false;

  void Output(const std::string& bytes);
  // Reads what the terminal has; false when no more input will come.
  bool ReadMore();
};
