// The entry rule of both programs' number fields, apart from their views: numbers are typed like
// on a pocket calculator (digits enter from the right).
#pragma once

#include <cstdint>
#include <string>

// A number field of `length` characters; signed fields take "+" and "-". A field with a
// decimal also takes one digit after "." or "," (shown as "."); it holds two characters more
// than its whole number, so `length` counts them: a whole number has at most length - 2 digits.
// In a field without decimal a point ends the number: the digits after it are not taken, so
// 25.5 typed there is 25, not 255.
class TCalculatorEntry {
 public:
  TCalculatorEntry(int length, bool isSigned, bool decimal = false)
      : Length(length), Signed(isSigned), Decimal(decimal) {
    Clear();
  }

  // Shows a value: empty for NoValue.
  void Show(const std::string& text);
  void Clear();
  // A typed character; false when the field ignores it.
  bool Key(char c);
  void Backspace();
  // The text as the field shows it, right-aligned to its length.
  std::string Display() const;
  const std::string& Text() const { return Chars; }
  // The typed number, or NoValue when the text is not a whole number.
  int16_t Value() const;
  long Number(bool& valid) const;
  // The typed number with its decimal, if any; not valid when the text is no number.
  double Amount(bool& valid) const;

  // The next digit typed starts a new number (on coming to the field).
  void StartNewNumber() {
    Entering = false;
    Digits = Signed ? 1 : 0;
    Ended = false;
  }

  bool Entering = false;
  int Digits = 0;  // characters of the whole number typed, its sign place included

 private:
  bool HasPoint() const { return Chars.find('.') != std::string::npos; }
  int WholeLength() const { return Decimal ? Length - 2 : Length; }

  int Length;
  bool Signed;
  bool Decimal;
  std::string Chars;  // what the field holds, without the padding on the left
  bool Ended = false;  // a point typed in a field without decimal: no more digits
};
