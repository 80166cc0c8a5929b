// Sixel pictures (DEC's sixel graphics, as xterm in its VT340 mode, mlterm, foot, WezTerm and others
// draw them): a picture of palette indices as one device control string that the terminal draws
// at its cursor.
//
// The string declares a 1:1 pixel aspect and the picture's size, defines the colour registers of
// the colours the picture uses (in percent of red, green and blue), and sends it in bands of six
// rows, each colour of a band as a row of sixel characters with runs of four or more as repeats.
// Pixels of no colour are left as they are (background option 1), so the partial last band
// paints nothing below the picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// pixels: width x height palette indices (0..15), row by row; palette: their 0xRRGGBB colours.
std::string EncodeSixel(const std::vector<uint8_t>& pixels, int width, int height,
                        const std::array<uint32_t, 16>& palette);
