/*
 * Scans the whole picture for the colours it uses and defines their registers, then goes through
 * the bands and overlays one row of sixel characters per colour present.
 */
#include "platform/pc/sixel.h"

#include <algorithm>

namespace {

// A colour channel of 0..255 in the percent that sixel colour registers take.
int Percent(uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

// A run of `count` equal sixel characters.
void AppendRun(std::string& out, char sixel, int count) {
  // A repeat pays from four on: "!4~" is shorter than "~~~~", while "!3~" saves nothing over
  // "~~~".
  if (count >= 4) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

// The pixels must hold width x height entries, since the band loops index them unchecked; only the
// low four bits of each count.
std::string EncodeSixel(const std::vector<uint8_t>& pixels, int width, int height,
                        const std::array<uint32_t, 16>& palette) {
  std::string out = "\033P9;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);
  bool used[16] = {};
  for (uint8_t p : pixels) used[p & 15] = true;
  for (int c = 0; c < 16; ++c) {
    if (!used[c]) continue;
    out += '#';
    AppendNumber(out, c);
    out += ";2;";
    AppendNumber(out, Percent(palette[c] >> 16 & 0xFF));
    out += ';';
    AppendNumber(out, Percent(palette[c] >> 8 & 0xFF));
    out += ';';
    AppendNumber(out, Percent(palette[c] & 0xFF));
  }
  std::vector<uint8_t> bits(static_cast<size_t>(width));
  for (int top = 0; top < height; top += 6) {
    const int rows = std::min(6, height - top);
    bool inBand[16] = {};
    for (int r = 0; r < rows; ++r)
      for (int x = 0; x < width; ++x) inBand[pixels[static_cast<size_t>(top + r) * width + x] & 15] = true;
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!inBand[c]) continue;
      std::fill(bits.begin(), bits.end(), 0);
      int last = -1;
      for (int r = 0; r < rows; ++r) {
        const uint8_t* row = &pixels[static_cast<size_t>(top + r) * width];
        for (int x = 0; x < width; ++x)
          if ((row[x] & 15) == c) {
            // Bit 0 is the band's top row. A column with this colour in rows 0 and 2 holds 1 + 4 =
            // 5 and is sent as '?' + 5 = 'D'.
            bits[x] |= static_cast<uint8_t>(1 << r);
            last = std::max(last, x);
          }
      }
      // Each colour after the first starts again at the band's left edge.
      if (!first) out += '$';
      first = false;
      out += '#';
      AppendNumber(out, c);
      // Stops at the colour's last column, as the blanks after it would paint nothing. Blank
      // columns before it are sent as '?' to keep the position.
      for (int x = 0; x <= last;) {
        int run = 1;
        while (x + run <= last && bits[x + run] == bits[x]) ++run;
        AppendRun(out, static_cast<char>('?' + bits[x]), run);
        x += run;
      }
    }
    // No line feed after the last band: with height 12 only the band at 0 gets one.
    if (top + 6 < height) out += '-';
  }
  out += "\033\\";
  return out;
}
