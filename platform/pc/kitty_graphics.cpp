#include "platform/pc/kitty_graphics.h"

#include <algorithm>

namespace {

constexpr size_t ChunkSize = 4096;  // the protocol's largest chunk of base64

// The command with its keys and the payload, cut into chunks; only the first carries the keys.
std::string Command(const std::string& keys, const std::vector<uint8_t>& payload) {
  const std::string data = Base64(payload);
  std::string out;
  size_t at = 0;
  do {
    const size_t n = std::min(ChunkSize, data.size() - at);
    const bool more = at + n < data.size();
    out += "\033_G";
    if (at == 0) out += keys + ",";
    out += more ? "m=1" : "m=0";
    out += ';';
    out.append(data, at, n);
    out += "\033\\";
    at += n;
  } while (at < data.size());
  return out;
}

}  // namespace

std::string KittyShowPng(const std::vector<uint8_t>& png, uint32_t id, int z) {
  return Command("a=T,f=100,q=2,C=1,i=" + std::to_string(id) + ",z=" + std::to_string(z), png);
}

std::string KittyDelete(uint32_t id) { return "\033_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\033\\"; }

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
    const uint32_t v = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    out += Digits[v >> 18];
    out += Digits[v >> 12 & 63];
    out += left == 2 ? Digits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}
