// The drawing kit's bitmap fonts: the 8 × 8 code page 437 font with the program's own symbols
// over it (8 bytes a glyph, bit 7 leftmost), and the small 4 × 6 font (3 bytes a glyph, each byte
// two rows, the upper one in the high nibble, bit 3 of a nibble leftmost).
#pragma once

#include <cstdint>

const uint8_t* KitGlyph8x8(uint8_t ch);
const uint8_t* SmallGlyph(uint8_t ch);
