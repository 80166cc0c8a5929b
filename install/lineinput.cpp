#include "install/lineinput.h"

#include <algorithm>
#include <cctype>

#include "platform/pc/keys.h"

namespace {

bool IsEnter(uint16_t key) {
  // A pipe ends its lines with a line feed rather than the Enter key's carriage return.
  return key == kbEnter || key == kbCtrlEnter;
}

// The character of a typed key, or 0 for extended keys and control characters.
uint8_t TypedChar(uint16_t key) {
  uint8_t c = static_cast<uint8_t>(key & 0xFF);
  return c >= 0x20 && c != 0x7F ? c : 0;
}

}  // namespace

char ChooseKey(TConsole& console, const std::string& allowed, bool echo) {
  for (;;) {
    uint16_t key = console.ReadKey();
    if (key == kbEsc) return 0;
    uint8_t typed = TypedChar(key);
    if (typed == 0 || typed >= 0x80) continue;
    char upper = static_cast<char>(std::toupper(typed));
    if (allowed.find(upper) == std::string::npos) continue;
    if (echo) console.Write(std::string(1, static_cast<char>(typed)));
    console.NewLine();
    return upper;
  }
}

bool EditLine(TConsole& console, std::string& text) {
  if (text.size() > EditLineLimit) text.resize(EditLineLimit);
  const int start = console.Column();
  const size_t visible = static_cast<size_t>(std::max(1, console.Width() - start - 1));
  size_t pos = text.size();  // the edit position, 0-based
  size_t first = 0;  // the first character shown
  for (;;) {
    if (pos < first) first = pos;
    if (pos >= first + visible) first = pos - visible + 1;
    console.ShowField(start, text.substr(first, visible), start + static_cast<int>(pos - first));
    uint16_t key = console.ReadKey();
    if (key == kbEsc) return false;
    if (IsEnter(key)) {
      if (text.empty()) continue;  // an empty name names no directory
      console.NewLine();
      return true;
    }
    switch (key) {
      case kbBack:
        if (pos > 0) text.erase(--pos, 1);
        continue;
      case kbDel:
        if (pos < text.size()) text.erase(pos, 1);
        continue;
      case kbLeft:
        if (pos > 0) --pos;
        continue;
      case kbRight:
        if (pos < text.size()) ++pos;
        continue;
      case kbHome: pos = 0; continue;
      case kbEnd: pos = text.size(); continue;
      default: break;
    }
    // Blanks and "-" are not taken, nor anything below them.
    uint8_t typed = TypedChar(key);
    if (typed > '-' && text.size() < EditLineLimit) text.insert(pos++, 1, static_cast<char>(typed));
  }
}
