#include "graphics/screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int16_t GraphMode = VGAHi;
int16_t MaxX = 639;
int16_t MaxY = 479;
int16_t MaxColor = 15;

void GraphicsInit(bool egaMode, const TBgiDriver* driver, const TBgiFont* font) {
  if (RegisterBGIDriver(driver) < 0) {
    std::printf("Fehler beim Laden des EgaVga-Treibers: %s\n", GraphErrorMsg(GraphResult()).c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  if (RegisterBGIFont(font) < 0) {
    std::printf("Fehler beim Laden des Font-Treibers: %s\n", GraphErrorMsg(GraphResult()).c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  int graphDriver = egaMode ? EGA : VGA;
  GraphMode = egaMode ? EGAHi : VGAHi;
  int mode = GraphMode;
  InitGraph(graphDriver, mode, "");
  int result = GraphResult();
  if (result != grOk) {
    std::printf("Graphics error: %s\n", GraphErrorMsg(result).c_str());
    std::fflush(stdout);
  }
  MaxColor = static_cast<int16_t>(GetMaxColor());
  MaxX = static_cast<int16_t>(GetMaxX());
  MaxY = static_cast<int16_t>(GetMaxY());
  if (result == grOk) {
    ::SetColor(MaxColor);
    ClearDevice();
  }
}

void GraphicsExitHook() { CloseGraph(); }

void InstallGraphicsExitHook() { std::atexit(GraphicsExitHook); }

bool EnterGraphicsScreen() {
  SetGraphMode(GraphMode);
  return GraphResult() == grOk && GraphicsActive();
}

void LeaveGraphicsScreen() { RestoreCrtMode(); }
