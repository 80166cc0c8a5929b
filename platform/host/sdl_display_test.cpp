// The sdl display on SDL's dummy video driver (no window system needed): mouse buttons keep
// their own state when a press and its release are read together.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/pc/display.h"

namespace {

class SdlDisplay : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override {
    if (Display) Display->Stop();
    unsetenv("SDL_VIDEODRIVER");
  }
  // Starts the sdl display; false (the test skips) where SDL has no dummy driver.
  bool Start() {
    Display = CreateDisplay("sdl");
    std::string error;
    if (Display && Display->Start(error)) return true;
    Reason = error;
    return false;
  }
  std::unique_ptr<TDisplay> Display;
  std::string Reason;
};

TEST_F(SdlDisplay, APressAndItsReleaseTogetherStayAClick) {
  if (!Start()) GTEST_SKIP() << Reason;
  SDL_Event e{};
  e.button.x = 85;
  e.button.y = 40;
  e.button.button = SDL_BUTTON_LEFT;
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    e.type = type;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  TDisplayEvent down, up;
  ASSERT_TRUE(Display->NextEvent(down));
  ASSERT_TRUE(Display->NextEvent(up));
  EXPECT_EQ(down.Kind, deMouseDown);
  EXPECT_EQ(down.Buttons, mbLeftButton);
  EXPECT_EQ(down.X, 10);  // cells in text mode
  EXPECT_EQ(down.Y, 2);
  EXPECT_EQ(up.Kind, deMouseUp);
  EXPECT_EQ(up.Buttons, 0);
}

}  // namespace
