/*
 * Keeps a text and a cursor for typing digits over it, and turns minutes after midnight into a
 * five-character time and back. Key replaces one character and then moves on through Right, so
 * typing and the cursor keys share the same step over separators.
 */
#include "logbook/editentry.h"

#include <cctype>

#include "language/datefmt.h"
#include "logbook/dive.h"

// Positions after the second are ignored; an unused slot stays -1, which no cursor position
// equals.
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
  // A separator at position 0 has nothing to its left, so the cursor goes right instead.
  if (IsSeparator(CursorPos)) CursorPos = CursorPos > 0 ? CursorPos - 1 : CursorPos + 1;
}

std::string TimeFieldText(const TFormatSettings& format, uint16_t minutes, bool editable) {
  if (minutes == static_cast<uint16_t>(NoValue)) return editable ? "hh:mm" : "     ";
  return FormatTime(format, "hh:mm", minutes * 60);
}

int32_t TimeFieldMinutes(const std::string& text) {
  // Checked before parsing, so that a half-typed "1h:mm" counts as empty, not as wrong.
  if (text.find_first_of("hm ") != std::string::npos || text.size() != 5) return NoValue;
  int32_t seconds = ParseTime("hh:mm", text);
  return seconds < 0 ? -1 : seconds / 60;
}
