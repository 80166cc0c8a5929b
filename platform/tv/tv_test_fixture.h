// A headless program for UI tests: feed keys and mouse events, run, look at the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pc/display_headless.h"
#include "platform/tv/program.h"

class TvTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  THeadlessDisplay* Display = nullptr;
  std::unique_ptr<TProgram> App;

  // Presents the current screen and returns the row as UTF-8.
  std::string Row(int y);
  TScreenCell Cell(int x, int y);
  bool Shows(const std::string& utf8);
  // Runs the event loop of the program until the fed input is used up.
  void RunApp() { App->Run(); }
};
