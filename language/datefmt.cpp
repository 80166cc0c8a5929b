/*
 * Turns day numbers and seconds into text and back, guided by a picture whose letter runs mark the
 * fields. A field is found in the picture as a TField, and its positions then serve as positions
 * in the text, which is why parsing needs a text exactly as long as the picture. Formatting starts
 * from a copy of the picture, overwrites the fields and swaps the separators last. Parsing passes
 * -1 along for a field that cannot be read and turns it into an invalid result at the end.
 */
#include "language/datefmt.h"

#include <algorithm>
#include <cctype>

#include "language/daynum.h"

namespace {

// Picture and text are cut to the same limit before their lengths are compared.
constexpr size_t MaxPicture = 40;

// Capitals of the code page 437 characters 128..165.
constexpr uint8_t UpperTable[38] = {0x80, 0x9A, 0x45, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45, 0x45, 0x49, 0x49,
                                    0x49, 0x8E, 0x8F, 0x90, 0x92, 0x92, 0x4F, 0x99, 0x4F, 0x55, 0x55, 0x59, 0x99,
                                    0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A run of one letter in a picture. Start stays npos when the picture lacks the letter, so Present
// must be asked before Start is used as an index.
struct TField {
  size_t Start = std::string::npos;
  size_t Length = 0;
  bool Present() const { return Start != std::string::npos; }
};

// The run goes on through both cases of the letter but never looks back before start: in "Www" a
// start at 1 gives length 2, and the first W stays as literal text.
TField RunFrom(const std::string& picture, size_t start, char letter) {
  TField field;
  if (start == std::string::npos) return field;
  field.Start = start;
  while (start + field.Length < picture.size() && Lower(picture[start + field.Length]) == letter) ++field.Length;
  return field;
}

// Formatting takes the first lower-case occurrence of the letter, else the first upper-case one.
TField FindForFormat(const std::string& picture, char letter) {
  size_t at = picture.find(letter);
  if (at == std::string::npos) at = picture.find(Upper(letter));
  return RunFrom(picture, at, letter);
}

// Parsing takes whichever occurrence comes first.
TField FindForParse(const std::string& picture, char letter) {
  // npos is the largest size_t, so std::min picks the occurrence that exists, and gives npos when
  // neither does.
  size_t lower = picture.find(letter), upper = picture.find(Upper(letter));
  return RunFrom(picture, std::min(lower, upper), letter);
}

// Digits from the right; positions left of the number get "0" (lower-case letter) or a blank.
void FillNumber(std::string& out, const std::string& picture, TField field, long value) {
  if (!field.Present()) return;
  std::string digits = std::to_string(value);
  // A number longer than its field loses its leading digits: 1995 in "yy" writes 5, then 9, and
  // stops, leaving 95.
  for (size_t k = 0; k < field.Length; ++k) {
    size_t pos = field.Start + field.Length - 1 - k;
    if (k < digits.size()) out[pos] = digits[digits.size() - 1 - k];
    else out[pos] = IsUpperLetter(picture[pos]) ? ' ' : '0';
  }
}

// Cuts the name to the field or pads it with blanks: "nnn" shows March as Mar. The case is decided
// position by position from the picture, so capitals can be asked for single letters.
void FillName(std::string& out, const std::string& picture, TField field, const std::string& name) {
  if (!field.Present()) return;
  for (size_t k = 0; k < field.Length; ++k) {
    size_t pos = field.Start + k;
    char c = k < name.size() ? name[k] : ' ';
    out[pos] = IsUpperLetter(picture[pos]) ? static_cast<char>(NationalUpper(static_cast<uint8_t>(c))) : c;
  }
}

void BlankField(std::string& out, TField field) {
  if (field.Present()) std::fill_n(out.begin() + static_cast<long>(field.Start), field.Length, ' ');
}

void ReplaceSeparators(std::string& out, char from, char to) { std::replace(out.begin(), out.end(), from, to); }

// The text at a field's positions without blanks.
std::string FieldText(const std::string& text, TField field) {
  // The text is indexed with positions of the picture, so the caller must have checked that both
  // have the same length.
  std::string s;
  for (size_t k = 0; k < field.Length; ++k)
    if (text[field.Start + k] != ' ') s += text[field.Start + k];
  return s;
}

// A decimal integer with an optional sign; -1 when the text is not one.
long ReadNumber(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // Catches the empty text and a lone sign, and the limit of nine characters keeps std::stol
  // within a 32-bit long. A value such as -5 is returned as it is; ParseDate and ParseTime refuse
  // every negative field.
  if (i == s.size() || s.size() > 9) return -1;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return -1;
  return std::stol(s);
}

// Gives a typed month name and a stored one the same width, so that they can be compared whole.
std::string PadTo(const std::string& s, size_t length) {
  std::string out = s.substr(0, length);
  out.resize(length, ' ');
  return out;
}

// A number field of a date or time text: its default when the picture lacks it or the text
// does not fit the picture, -1 when empty or not a number.
long ParseNumberField(const std::string& picture, const std::string& text, char letter, long fallback) {
  TField field = FindForParse(picture, letter);
  // A text of another length is not an error here: "5/3/1995" under "dd/mm/yyyy" yields the
  // fallback for each field, day 1 of the current month and year.
  if (!field.Present() || text.size() != picture.size()) return fallback;
  std::string s = FieldText(text, field);
  return s.empty() ? -1 : ReadNumber(s);
}

}  // namespace

uint8_t NationalUpper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  // The table has 38 entries for 128 to 165, so the range test also keeps the index inside it.
  if (c >= 128 && c <= 165) return UpperTable[c - 128];
  return c;
}

std::string NationalUpper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(NationalUpper(static_cast<uint8_t>(c)));
  return out;
}

std::string FormatDate(const TFormatSettings& format, const std::string& picture, int32_t dayNumber) {
  std::string pic = picture.substr(0, MaxPicture);
  // Fields are looked up in pic, which stays unchanged, while out is filled. A name already
  // written, such as Monday, holds field letters itself and would mislead a search in out.
  std::string out = pic;
  // Here each field letter is blanked in either case, not just the one run that formatting would
  // fill.
  if (dayNumber == InvalidDate) {
    for (char& c : out)
      if (std::string("mndyw").find(Lower(c)) != std::string::npos) c = ' ';
  } else {
    TDMY date = DateToDMY(dayNumber);
    FillNumber(out, pic, FindForFormat(pic, 'm'), date.Month);
    FillNumber(out, pic, FindForFormat(pic, 'd'), date.Day);
    FillNumber(out, pic, FindForFormat(pic, 'y'), date.Year);
    FillName(out, pic, FindForFormat(pic, 'n'), format.MonthName(date.Month));
    FillName(out, pic, FindForFormat(pic, 'w'), format.WeekdayName(DayOfWeek(dayNumber)));
  }
  ReplaceSeparators(out, '/', format.DateSeparator);
  return out;
}

int32_t ParseDate(const TFormatSettings& format, const std::string& picture, const std::string& text) {
  std::string pic = picture.substr(0, MaxPicture);
  std::string txt = text.substr(0, MaxPicture);
  long day = ParseNumberField(pic, txt, 'd', 1);
  long year = ParseNumberField(pic, txt, 'y', format.CurrentYear);
  long month = ParseNumberField(pic, txt, 'm', format.CurrentMonth);
  TField name = FindForParse(pic, 'n');
  if (name.Present()) {
    // A name field overrides the month of an "m" field. When the lengths differ month stays 0,
    // which passes the test for negatives below and goes on to DayNumber.
    month = 0;
    if (txt.size() == pic.size()) {
      std::string s = FieldText(txt, name);
      month = -1;
      if (!s.empty()) {
        // FieldText dropped the blanks, so the name is padded back to the field's width. In "nnn"
        // both a typed mar and the stored March become MAR and match; the first matching month
        // wins.
        std::string wanted = NationalUpper(PadTo(s, name.Length));
        for (int m = 1; m <= 12 && month < 0; ++m)
          if (NationalUpper(PadTo(format.MonthName(m), name.Length)) == wanted) month = m;
      }
    }
  }
  if (day < 0 || month < 0 || year < 0) return InvalidDate;
  return DayNumber(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
}

std::string FormatTime(const TFormatSettings& format, const std::string& picture, int32_t seconds) {
  std::string pic = picture.substr(0, MaxPicture);
  std::string out = pic;
  TField hField = FindForFormat(pic, 'h'), mField = FindForFormat(pic, 'm'), sField = FindForFormat(pic, 's');
  TField tField = FindForFormat(pic, 't'), eField = FindForFormat(pic, 'e');
  if (seconds < 0) {
    for (TField f : {hField, mField, sField, tField, eField}) BlankField(out, f);
  } else {
    // Hours are not wrapped at 24: 90000 seconds give 25 hours.
    long hours = seconds / 3600, minutes = seconds % 3600 / 60, secs = seconds % 60;
    if (tField.Present()) {
      // The letter is chosen before the hours are folded to 12, as 13 would otherwise become 1 and
      // read as morning. Hour 0 shows as 12 am, and 12 stays 12 pm.
      out[tField.Start] = hours < 12 ? 'a' : 'p';
      if (eField.Present()) out[eField.Start] = 'm';
      if (hours == 0) hours = 12;
      else if (hours > 12 && hours < 24) hours -= 12;
    }
    FillNumber(out, pic, hField, hours);
    FillNumber(out, pic, mField, minutes);
    FillNumber(out, pic, sField, secs);
  }
  ReplaceSeparators(out, ':', format.TimeSeparator);
  return out;
}

int32_t ParseTime(const std::string& picture, const std::string& text) {
  std::string pic = picture.substr(0, MaxPicture);
  std::string txt = text.substr(0, MaxPicture);
  long hours = ParseNumberField(pic, txt, 'h', 0);
  long minutes = ParseNumberField(pic, txt, 'm', 0);
  long secs = ParseNumberField(pic, txt, 's', 0);
  if (hours < 0 || minutes < 0 || secs < 0) return -1;
  bool fits = txt.size() == pic.size();
  TField tField = FindForParse(pic, 't');
  if (tField.Present()) {
    // When the lengths differ the hours are 0 and the blank counts as "a", so a picture with "t"
    // gives -1 where one without it gives 0.
    char c = fits ? Lower(txt[tField.Start]) : ' ';
    if (c == 'a' || c == ' ') {
      // The morning hours run from 1 to 12, with 12 meaning midnight: 12:15 am becomes 0:15, or
      // 900 seconds.
      if (hours < 1 || hours > 12) return -1;
      if (hours == 12) hours = 0;
    } else if (c == 'p') {
      // Noon is already 12, so 12:15 pm keeps its hour while 01:15 pm becomes 13:15.
      if (hours < 12) hours += 12;
    } else {
      return -1;
    }
  }
  TField eField = FindForParse(pic, 'e');
  if (eField.Present() && fits) {
    char c = Lower(txt[eField.Start]);
    if (c != 'm' && c != ' ') return -1;
  }
  if (hours > 23 || minutes > 60 || secs > 60) return -1;
  // Minute 60 and second 60 pass the test above, so the sum can reach a full day: 23:60 is 82800 +
  // 3600 = 86400, which wraps to 0.
  return static_cast<int32_t>(((hours % 24) * 3600 + minutes * 60 + secs) % 86400);
}

std::string FormatDiveNumber(int16_t number) {
  std::string s = std::to_string(number);
  // Only shorter numbers are padded; 12345 keeps its five digits, where FillNumber would cut it to
  // the field.
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  std::replace(s.begin(), s.end(), ' ', '0');
  return s;
}
