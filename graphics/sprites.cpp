/*
 * Reads the diver's frames from disk, all or none, and picks the frame for a position.
 */
#include "graphics/sprites.h"

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/readfile.h"

bool LoadSpriteFrames(const std::string& fileName, std::vector<std::vector<uint8_t>>& frames, int& error) {
  frames.clear();
  TFileIn in(DataFilePath(fileName));
  if (!in) {
    error = 2;
    return false;
  }
  for (int f = 0; f < SpriteFrames; ++f) {
    std::vector<uint8_t> frame(SpriteFrameSize);
    in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    if (static_cast<size_t>(in.gcount()) != frame.size()) {
      // Frames already read are dropped, so a caller never sees a partial set.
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
  // x = 7 gives 8, x = 8 gives 7, x = 13 gives 2, and x = 14 starts again at 1.
  int m = x % 14;
  return m <= 7 ? m + 1 : 7 - (m - 8);
}
