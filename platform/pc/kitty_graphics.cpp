#include "platform/pc/kitty_graphics.h"

#include <algorithm>

#include "platform/rtl/base64.h"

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
