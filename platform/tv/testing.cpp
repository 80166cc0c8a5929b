#include "platform/tv/testing.h"

#include "platform/tv/register.h"

void TvTest::SetUp() {
  Display = &UseHeadlessDisplay();
  RegisterTvTypes();
  App = std::make_unique<TProgram>();
}

void TvTest::TearDown() { App.reset(); }

std::string TvTest::Row(int y) {
  App->RedrawAll();
  FlushScreen();
  return Display->Row(y);
}

TScreenCell TvTest::Cell(int x, int y) {
  App->RedrawAll();
  FlushScreen();
  return Display->Cell(x, y);
}

bool TvTest::Shows(const std::string& utf8) {
  App->RedrawAll();
  FlushScreen();
  return Display->Shows(utf8);
}
