// The diver of the splash: eight 80 × 55 frames in the image format, back to back in QD.DIV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SpriteFrames = 8;
constexpr int SpriteWidth = 80;
constexpr int SpriteHeight = 55;
constexpr size_t SpriteFrameSize = 2206;  // 6 + 4 planes × 10 bytes × 55 rows
constexpr size_t SpriteFileSize = SpriteFrames * SpriteFrameSize;

// Reads the eight frames; false when the file cannot be opened (missing) or is short (error
// tells which, as a DOS error number: 2 or 100).
bool LoadSpriteFrames(const std::string& fileName, std::vector<std::vector<uint8_t>>& frames, int& error);

// The frame (1..8) shown at diver position x: 1, 2, … 8, 7, … 2 and again.
int SpriteFrameAt(int x);
