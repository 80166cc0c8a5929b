// The terminal and headless displays run without SDL2 in the process; the sdl display loads it
// with its first window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/pc/display.h"

namespace {

bool SdlLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libSDL2") != std::string::npos) return true;
  return false;
}

TEST(SdlLoad, OnlyTheFirstWindowLoadsTheLibrary) {
  std::string error;
  auto headless = CreateDisplay("headless");
  ASSERT_TRUE(headless->Start(error)) << error;
  EXPECT_FALSE(SdlLoaded());
  auto term = CreateDisplay("term");
  term->Start(error);  // no terminal here: refused, and nothing loaded either way
  term->Stop();
  EXPECT_FALSE(SdlLoaded());
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto sdl = CreateDisplay("sdl");
  bool started = sdl->Start(error);
  unsetenv("SDL_VIDEODRIVER");
  if (!started) GTEST_SKIP() << error;
  EXPECT_TRUE(SdlLoaded());
  sdl->Stop();
}

}  // namespace
