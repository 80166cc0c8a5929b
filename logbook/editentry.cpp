/*
 * Holds the typing state of the editor's fields as plain text and turns it into numbers or
 * minutes. In the calculator entry, Entering tells whether a digit extends the number or starts a
 * new one, and Digits counts the places used, including the one for a sign. The overwrite entry
 * keeps its text length fixed while typing and only moves a cursor over it. The time functions
 * convert between such text and minutes after midnight.
 */
#include "logbook/editentry.h"

#include <cctype>

#include "logbook/datefmt.h"
#include "logbook/dive.h"

void TCalculatorEntry::Clear() {
  Chars.clear();
  Entering = false;
  // A signed field reserves one place for the sign, so a length of 3 allows two digits.
  Digits = Signed ? 1 : 0;
}

void TCalculatorEntry::Show(const std::string& text) {
  Clear();
  Chars = text.substr(0, static_cast<size_t>(Length));
}

bool TCalculatorEntry::Key(char c) {
  if (std::isdigit(static_cast<unsigned char>(c))) {
    if (!Entering) {
      Clear();
      Chars = std::string(1, c);
      // A leading zero is shown but does not start a number, so the next digit replaces it: "005"
      // ends as "5".
      if (c != '0') {
        Entering = true;
        ++Digits;
      }
      return true;
    }
    if (Digits >= Length) return false;
    Chars += c;
    ++Digits;
    return true;
  }
  if (Signed && (c == '+' || c == '-')) {
    // Plus is kept as a blank, which holds the sign's place and is dropped by Number.
    char sign = c == '-' ? '-' : ' ';
    if (!Entering) {
      Clear();
      Chars = std::string(1, sign);
      Entering = true;
      return true;
    }
    // The position left of the digits holds the sign.
    if (!Chars.empty() && (Chars[0] == '-' || Chars[0] == ' ')) Chars[0] = sign;
    else if (static_cast<int>(Chars.size()) < Length) Chars.insert(Chars.begin(), sign);
    return true;
  }
  return false;
}

void TCalculatorEntry::Backspace() {
  int digits = 0;
  for (char c : Chars)
    if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
  if (digits > 1) {
    Chars.pop_back();
    // For a value set by Show, Digits does not count its characters, so there is nothing to take
    // back.
    if (Entering) --Digits;
  } else {
    // Removing the last digit removes the sign with it.
    Clear();
  }
}

std::string TCalculatorEntry::Display() const {
  return std::string(static_cast<size_t>(std::max(0, Length - static_cast<int>(Chars.size()))), ' ') + Chars;
}

long TCalculatorEntry::Number(bool& valid) const {
  std::string s;
  for (char c : Chars)
    if (c != ' ') s += c;
  valid = false;
  size_t start = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  // At most nine characters, so std::stol cannot overflow even a 32-bit long.
  if (start >= s.size() || s.size() > 9) return 0;
  for (size_t i = start; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
  valid = true;
  return std::stol(s);
}

int16_t TCalculatorEntry::Value() const {
  bool valid;
  long n = Number(valid);
  if (!valid || n > 32767 || n < -32768) return NoValue;
  return static_cast<int16_t>(n);
}

TOverwriteEntry::TOverwriteEntry(std::string text, std::initializer_list<int> separators) : Chars(std::move(text)) {
  int i = 0;
  for (int s : separators)
    if (i < 2) Sep[i++] = s;
}

void TOverwriteEntry::SetText(const std::string& text) {
  Chars = text;
  CursorPos = 0;
}

bool TOverwriteEntry::IsSeparator(int pos) const { return pos == Sep[0] || pos == Sep[1]; }

bool TOverwriteEntry::Key(char c) {
  if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  // True, so that the caller does not beep.
  if (CursorPos >= static_cast<int>(Chars.size())) return true;  // at the end: nothing to overwrite
  Chars[static_cast<size_t>(CursorPos)] = c;
  Right();
  return true;
}

void TOverwriteEntry::Right() {
  int end = static_cast<int>(Chars.size());
  if (CursorPos < end) ++CursorPos;
  if (IsSeparator(CursorPos) && CursorPos < end) ++CursorPos;
}

void TOverwriteEntry::Left() {
  if (CursorPos > 0) --CursorPos;
  // From position 3 in a date the cursor meets the separator at 2 and lands on 1. A separator at
  // position 0 sends it back to the right.
  if (IsSeparator(CursorPos)) CursorPos = CursorPos > 0 ? CursorPos - 1 : CursorPos + 1;
}

std::string TimeFieldText(uint16_t minutes, bool editable) {
  if (minutes == static_cast<uint16_t>(NoValue)) return editable ? "hh:mm" : "     ";
  return FormatTime("hh:mm", minutes * 60);
}

int32_t TimeFieldMinutes(const std::string& text) {
  // A text that is not five characters long also counts as empty, not as invalid.
  if (text.find_first_of("hm ") != std::string::npos || text.size() != 5) return NoValue;
  int32_t seconds = ParseTime("hh:mm", text);
  return seconds < 0 ? -1 : seconds / 60;
}
