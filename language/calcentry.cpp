#include "language/calcentry.h"

#include <algorithm>
#include <cctype>

#include "language/units.h"

void TCalculatorEntry::Clear() {
  Chars.clear();
  Entering = false;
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
    if (Entering) --Digits;
  } else {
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
