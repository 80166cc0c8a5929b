// The video BIOS's character generator: the code page 437 glyphs of the text screen (8 × 16) and
// of text in graphics modes (8 × 8); one byte per row from the top, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

extern const uint8_t RomFont8x8[256][8];
extern const uint8_t RomFont8x16[256][16];
