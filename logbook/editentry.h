// The entry rules of the dive editor's number, date and time fields, apart from their views:
// numbers are typed like on a pocket calculator (digits enter from the right), dates and times
// are overwritten in place with the separators stepped over.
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

// A date or time field typed over in place.
class TOverwriteEntry {
 public:
  // `separators`: the positions the cursor steps over ("2,5" for dates, "2" for times).
  TOverwriteEntry(std::string text, std::initializer_list<int> separators);

  void SetText(const std::string& text);
  // A digit replaces the character at the cursor; false (the caller beeps) for any other character.
  bool Key(char c);
  void Left();
  void Right();
  const std::string& Text() const { return Chars; }
  int Cursor() const { return CursorPos; }

 private:
  bool IsSeparator(int pos) const;
  std::string Chars;
  int Sep[2] = {-1, -1};
  int CursorPos = 0;
};

// The time field's text for a value: "hh:mm" (to be typed over) when empty and editable,
// five blanks when empty and read-only.
std::string TimeFieldText(uint16_t minutes, bool editable);
// The minutes of a time field's text: NoValue while it still holds "h", "m" or a blank;
// -1 when it is not a valid time.
int32_t TimeFieldMinutes(const std::string& text);
