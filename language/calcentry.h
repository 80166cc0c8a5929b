// The entry rule of both programs' number fields, apart from their views: numbers are typed like
// on a pocket calculator (digits enter from the right).
#pragma once

#include <cstdint>
#include <string>

// A number field of `length` characters; signed fields take "+" and "-".
class TCalculatorEntry {
 public:
  TCalculatorEntry(int length, bool isSigned) : Length(length), Signed(isSigned) { Clear(); }

  // Shows a value: empty for NoValue.
  void Show(const std::string& text);
  void Clear();
  // A typed character; false when the field ignores it.
  bool Key(char c);
  void Backspace();
  // The text as the field shows it, right-aligned to its length.
  std::string Display() const;
  const std::string& Text() const { return Chars; }
  // The typed number, or NoValue when the text is not a number.
  int16_t Value() const;
  long Number(bool& valid) const;

  // The next digit typed starts a new number (on coming to the field).
  void StartNewNumber() {
    Entering = false;
    Digits = Signed ? 1 : 0;
  }

  bool Entering = false;
  int Digits = 0;

 private:
  int Length;
  bool Signed;
  std::string Chars;  // what the field holds, without the padding on the left
};
