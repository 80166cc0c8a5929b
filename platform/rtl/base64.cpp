/*
 * Turns bytes into Base64 text, three bytes into four digits at a time, with a padded group for
 * what is left over.
 */
#include "platform/rtl/base64.h"

std::string Base64(const std::vector<uint8_t>& bytes) {
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += Digits[v >> 18];
    out += Digits[v >> 12 & 63];
    out += Digits[v >> 6 & 63];
    out += Digits[v & 63];
  }
  if (const size_t left = bytes.size() - i; left > 0) {
    // For one byte left, 0x66 ('f'), v is 0x660000: digits 25 and 32, "Zg", then "==".
    const uint32_t v = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    out += Digits[v >> 18];
    out += Digits[v >> 12 & 63];
    out += left == 2 ? Digits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}
