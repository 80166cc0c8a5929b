/*
 * Keeps the text of a number field while it is typed and turns it into a number. Key and Backspace
 * change Chars, and two flags decide how the next key acts: while Ended is on, digits are refused,
 * and otherwise, with Entering off, the next digit replaces the text. Number and Amount read Chars
 * alone, so they work as well on a text put there by Show.
 */
#include "language/calcentry.h"

#include <algorithm>
#include <cctype>

#include "language/units.h"

void TCalculatorEntry::Clear() {
  Chars.clear();
  Entering = false;
  // The sign place counts as used from the start, so a signed field of 3 characters takes two
  // digits: after -25 a 7 is refused.
  Digits = Signed ? 1 : 0;
  Ended = false;
}

void TCalculatorEntry::Show(const std::string& text) {
  Clear();
  Chars = text.substr(0, static_cast<size_t>(Length));
}

bool TCalculatorEntry::Key(char c) {
  if (!Decimal && (c == '.' || c == ',')) {
    // The decimals a whole number cannot hold are left out, as a point typed first means 0.
    if (!Entering) {
      Clear();
      Chars = "0";
    }
    Ended = true;
    return false;
  }
  if (Ended && std::isdigit(static_cast<unsigned char>(c))) return false;
  if (Decimal && (c == '.' || c == ',')) {
    if (!Entering) {
      Clear();
      Chars = "0.";
      Entering = true;
      ++Digits;
      return true;
    }
    if (HasPoint()) return false;
    // A point after the sign alone stands for "0.".
    if (Chars.empty() || Chars == "-" || Chars == " ") {
      Chars += "0";
      ++Digits;
    }
    Chars += '.';
    return true;
  }
  if (std::isdigit(static_cast<unsigned char>(c))) {
    if (!Entering) {
      Clear();
      Chars = std::string(1, c);
      // A 0 typed first is shown but leaves Entering off, so the next digit replaces it: 005 ends
      // as 5.
      if (c != '0') {
        Entering = true;
        ++Digits;
      }
      return true;
    }
    if (HasPoint()) {
      if (Chars.back() != '.') return false;  // one decimal
      Chars += c;
      return true;
    }
    if (Digits >= WholeLength()) return false;
    Chars += c;
    ++Digits;
    return true;
  }
  if (Signed && (c == '+' || c == '-')) {
    // Plus is kept as a blank that holds the sign's place, so + turns -25 into 25 with a blank
    // before it.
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
  Ended = false;
  if (HasPoint()) {
    // The decimal goes first, then the point; a lone 0 before it is then a 0 typed first, which
    // the next digit replaces.
    Chars.pop_back();
    if (!HasPoint() && Chars.size() <= 1 && (Chars.empty() || Chars == "0")) {
      Entering = false;
      Digits = Signed ? 1 : 0;
    }
    return;
  }
  // Counted from the text, because Digits does not cover a value put in by Show.
  int digits = 0;
  for (char c : Chars)
    if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
  // The last digit goes together with its sign, as Clear empties the whole field.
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
  // A lone sign is no number. At most nine characters keep the value within a 32-bit long, so
  // std::stol cannot overflow.
  if (start >= s.size() || s.size() > 9) return 0;
  for (size_t i = start; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
  valid = true;
  return std::stol(s);
}

double TCalculatorEntry::Amount(bool& valid) const {
  size_t point = Chars.find('.');
  std::string whole = Chars.substr(0, point);
  valid = false;
  if (point == std::string::npos) return static_cast<double>(Number(valid));
  std::string decimal = Chars.substr(point + 1);
  if (decimal.size() > 1 || (decimal.size() == 1 && !std::isdigit(static_cast<unsigned char>(decimal[0])))) return 0;
  TCalculatorEntry integer(Length, Signed);
  integer.Chars = whole;
  double n = static_cast<double>(integer.Number(valid));
  if (!valid) return 0;
  double tenths = decimal.empty() ? 0 : decimal[0] - '0';
  // The sign is taken from the text because the whole part of -0.5 reads as 0; subtracting 5 / 10
  // then gives -0.5.
  bool negative = whole.find('-') != std::string::npos;
  return negative ? n - tenths / 10 : n + tenths / 10;
}

int16_t TCalculatorEntry::Value() const {
  bool valid;
  long n = Number(valid);
  if (!valid || n > 32767 || n < -32768) return NoValue;
  return static_cast<int16_t>(n);
}
