// The pictures of the distribution, drawn with the graphics library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bgi/graph.h"

using TPicturePalette = std::array<uint32_t, 16>;  // 0xRRGGBB

// QD.BMP: an underwater scene; the diver's band (y 115..414) is one even colour, 1, so that the
// sprite frames' background matches it, and colour 0 is not used.
TPicturePalette DrawLogbookScene(TGraphics& g);
// QC.BMP: the settings program's picture, a dive computer on a blue ground.
TPicturePalette DrawSettingsScene(TGraphics& g);
// QD.DIV: the eight frames of the swimming diver, each taken with GetImage; background colour 1.
std::vector<uint8_t> DrawDiverFrames(TGraphics& g);
// QD.WAT: the watermark bit plane of the profile graph, rows of 80 bytes from screen row 90,
// in records of 128 bytes.
std::vector<uint8_t> DrawWatermark(TGraphics& g);

// The framebuffer as a 4-bit Windows bitmap with the palette.
std::vector<uint8_t> EncodeBitmap(const TFramebuffer& fb, const TPicturePalette& palette);

// Helpers of the drawings.
void FillEllipse(TGraphics& g, int cx, int cy, int rx, int ry, int colour);
