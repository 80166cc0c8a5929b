// The entry rules of the dive editor's date and time fields, apart from their views: they are
// overwritten in place with the separators stepped over. Numbers are typed like on a pocket
// calculator (language/calcentry.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "language/formatsettings.h"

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
std::string TimeFieldText(const TFormatSettings& format, uint16_t minutes, bool editable);
// The minutes of a time field's text: NoValue while it still holds "h", "m" or a blank;
// -1 when it is not a valid time.
int32_t TimeFieldMinutes(const std::string& text);
