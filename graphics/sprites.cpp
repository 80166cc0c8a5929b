/*
 * Splits a sprite file into separately owned frame buffers and maps a position to a frame number;
 * after a failed load the list is empty, never partly filled.
 */
#include "graphics/sprites.h"

#include <fstream>

#include "platform/rtl/dosfiles.h"

bool LoadSpriteFrames(const std::string& fileName, std::vector<std::vector<uint8_t>>& frames, int& error) {
  frames.clear();
  std::ifstream in(DataFilePath(fileName), std::ios::binary);
  if (!in) {
    error = 2;
    return false;
  }
  for (int f = 0; f < SpriteFrames; ++f) {
    std::vector<uint8_t> frame(SpriteFrameSize);
    in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    if (static_cast<size_t>(in.gcount()) != frame.size()) {
      frames.clear();
      error = 100;
      return false;
    }
    frames.push_back(std::move(frame));
  }
  error = 0;
  return true;
}

int SpriteFrameAt(int x) {
  // Needs x >= 0. The cycle has 14 steps: 0 gives 1, 7 gives 8, 8 gives 7, 13 gives 2, 14 gives 1
  // again.
  int m = x % 14;
  return m <= 7 ? m + 1 : 7 - (m - 8);
}
