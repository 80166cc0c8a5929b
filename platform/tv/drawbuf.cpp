/*
 * Fills one line of cells and handles strings whose "~" marks the hot key. The writers clip at
 * both ends of the buffer, so callers may pass columns outside it. Tildes take no column in
 * MoveCStr and are not counted by CStrLen, which keeps measured and drawn widths equal.
 */
#include "platform/tv/drawbuf.h"

#include <cctype>

// A zero c or attr leaves that half of the cell as it was, so colour and character can be changed
// separately.
void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  for (int i = 0; i < count && indent + i < MaxViewWidth; ++i) {
    if (indent + i < 0) continue;
    TScreenCell& cell = Data[indent + i];
    if (c != 0) cell.Char = static_cast<uint8_t>(c);
    if (attr != 0) cell.Attr = attr;
  }
}

void TDrawBuffer::MoveStr(int indent, const std::string& s, uint8_t attr, int maxCount) {
  int n = 0;
  for (char c : s) {
    if (n >= maxCount || indent + n >= MaxViewWidth) break;
    if (indent + n >= 0) {
      Data[indent + n].Char = static_cast<uint8_t>(c);
      if (attr != 0) Data[indent + n].Attr = attr;
    }
    // Characters clipped on the left still count, so the rest keep their columns.
    ++n;
  }
}

void TDrawBuffer::MoveCStr(int indent, const std::string& s, uint16_t attrs) {
  bool high = false;
  int n = indent;
  for (char c : s) {
    if (c == '~') {
      // With attrs 0x1F07, "~Y~es" draws Y in 0x1F and "es" in 0x07.
      high = !high;
      continue;
    }
    if (n >= MaxViewWidth) break;
    if (n >= 0) {
      Data[n].Char = static_cast<uint8_t>(c);
      Data[n].Attr = static_cast<uint8_t>(high ? attrs >> 8 : attrs & 0xFF);
    }
    ++n;
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < MaxViewWidth) Data[indent].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < MaxViewWidth) Data[indent].Char = static_cast<uint8_t>(c);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    // A trailing '\n' yields a final empty line: "a\n" gives "a" and "".
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int CStrLen(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}

char HotKey(const std::string& s) {
  size_t p = s.find('~');
  // A "~" at the very end marks no character.
  if (p == std::string::npos || p + 1 >= s.size()) return 0;
  unsigned char c = static_cast<unsigned char>(s[p + 1]);
  // Codes from 128 up stay unchanged, since toupper on them would depend on the locale.
  return static_cast<char>(c < 128 ? std::toupper(c) : c);
}

std::string StripTilde(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '~') out.push_back(c);
  return out;
}
