/*
 * Builds PC key codes from characters and reads Alt codes back into characters. The letter and
 * digit tables supply the scan code for the high byte; the low byte is the character, or 0 for Alt
 * keys. A result of 0 means that there is no such key.
 */
#include "platform/pc/keys.h"

#include <cctype>
#include <cstring>

namespace {
// Scan codes of the letters A..Z and digits 0..9 on the PC keyboard.
constexpr uint8_t LetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, so the key for 0, which comes after 9 on the keyboard, stands
// first.
constexpr uint8_t DigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
}  // namespace

uint8_t ScanCodeOf(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return LetterScan[u - 'a'];
  if (u >= 'A' && u <= 'Z') return LetterScan[u - 'A'];
  if (u >= '0' && u <= '9') return DigitScan[u - '0'];
  if (u == ' ') return 0x39;
  return 0;
}

uint16_t KeyOfChar(uint8_t c) {
  // These four need their own cases, as ScanCodeOf knows no scan code for them: Esc would come out
  // as 0x001B, not 0x011B.
  switch (c) {
    case 27: return kbEsc;
    case 13: return kbEnter;
    case 8: return kbBack;
    case 9: return kbTab;
    default: break;
  }
  // 'A' gives 0x1E41; a character without a known scan code keeps 0 in the high byte.
  return static_cast<uint16_t>((ScanCodeOf(static_cast<char>(c)) << 8) | c);
}

uint16_t AltKeyOf(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return static_cast<uint16_t>(LetterScan[u - 'A'] << 8);
  if (u >= '1' && u <= '9') return static_cast<uint16_t>(kbAlt1 + (u - '1') * 0x100);
  if (u == '0') return kbAlt0;
  return 0;
}

char AltCharOf(uint16_t keyCode) {
  // A character in the low byte means a typed or Ctrl key, even where the scan code is that of a
  // letter.
  if ((keyCode & 0xFF) != 0) return 0;
  uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
  for (int i = 0; i < 26; ++i)
    if (LetterScan[i] == scan) return static_cast<char>('A' + i);
  // The reverse of AltKeyOf: '3' became 0x7A00, and 0x7A - 0x78 = 2 leads back to '3'.
  if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
  if (scan == 0x81) return '0';
  return 0;
}

uint16_t CtrlKeyOf(char letter) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
  if (u < 'A' || u > 'Z') return 0;
  // Ctrl+C gives 0x2E03.
  return static_cast<uint16_t>((LetterScan[u - 'A'] << 8) | (u - 'A' + 1));
}
