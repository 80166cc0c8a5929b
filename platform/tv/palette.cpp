/*
 * Keeps the three standard application palettes as byte strings, each joined from a head and a
 * repeated dialog block, and hands out the one asked for by number.
 */
#include "platform/tv/palette.h"

namespace {
// A head of 31 bytes and three blocks of 32 make exactly 127, so the resize only matters if a
// block changes length. Entry 32 is the first dialog byte, at p[31].
TPalette Build(const std::string& head, const std::string& dialog) {
  // 1..31 as given, 32..63 the dialog block, 64..127 the dialog block again for program views.
  TPalette p = head + dialog + dialog + dialog;
  p.resize(127, '\x07');
  return p;
}
}  // namespace

const TPalette& StandardAppPalette(int which) {
  // The counts must equal the bytes written, as the constructor copies exactly that many. Being
  // static, the strings outlive the call and the returned reference stays valid.
  static const TPalette color = Build(
      std::string("\x71\x70\x78\x74\x20\x28\x24", 7) +
          std::string("\x17\x1F\x1A\x31\x31\x1E\x71\x07", 8) + std::string("\x37\x3F\x3A\x13\x13\x3E\x21\x07", 8) +
          std::string("\x70\x7F\x7A\x13\x13\x70\x7F\x07", 8),
      std::string("\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
                  "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x07",
                  32));
  static const TPalette blackWhite = Build(
      std::string("\x70\x70\x78\x7F\x07\x07\x0F", 7) +
          std::string("\x07\x0F\x07\x70\x70\x07\x70\x07", 8) + std::string("\x07\x0F\x07\x70\x70\x07\x70\x07", 8) +
          std::string("\x70\x7F\x7F\x70\x07\x70\x07\x07", 8),
      std::string("\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
                  "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x78\x07",
                  32));
  static const TPalette monochrome = Build(
      std::string("\x70\x07\x07\x0F\x70\x70\x70", 7) +
          std::string("\x07\x0F\x0F\x07\x70\x07\x0F\x07", 8) + std::string("\x07\x0F\x0F\x07\x70\x07\x0F\x07", 8) +
          std::string("\x70\x70\x70\x07\x70\x70\x70\x07", 8),
      std::string("\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07"
                  "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x07",
                  32));
  switch (which) {
    case apBlackWhite: return blackWhite;
    case apMonochrome: return monochrome;
    // An unknown number gets the colour palette too.
    default: return color;
  }
}
