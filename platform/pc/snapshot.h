// Snapshots of what the user would see: the graphics screen as a PNG picture, the text screen as
// a text dump. With NEREOLOG_SNAPSHOTS naming a folder, the headless display writes them as the
// program presents its screens (graphics frames at most every NEREOLOG_SNAPSHOT_MS milliseconds,
// 250 by default, and always the last one before text mode returns).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/result.h"

class TFramebuffer;
class TTextScreen;

// The visible screen (640 × 480 or 640 × 350) with the colours of its palette and DAC.
bool WriteScreenPng(const TFramebuffer& screen, const std::string& path, std::string& error);
// The same picture as the bytes of a PNG file.
bool EncodeScreenPng(const TFramebuffer& screen, std::vector<uint8_t>& png, std::string& error);

// A picture of palette indices (width x height, row by row) with its 0xRRGGBB colours as a PNG
// file's bytes.
TResult<std::vector<uint8_t>> EncodeIndexedPng(const std::vector<uint8_t>& pixels, int width, int height,
                                               const std::array<uint32_t, 16>& palette);

// The snapshot folder's next file names: gfx-0001.png, text-0002.txt, ... in one sequence.
void SnapshotGraphicsScreen(const TFramebuffer& screen, bool final);
void SnapshotTextScreen(const TTextScreen& screen);
