/*
 * Starts the graphics library and switches between its mode and text mode. The driver and font are
 * registered before InitGraph, and GraphicsInit must have run before EnterGraphicsScreen, which
 * asks for the mode chosen then.
 */
#include "graphics/screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void GraphicsInit(TGraphics& graphics, bool egaMode, const TBgiDriver* driver, const TBgiFont* font) {
  if (graphics.RegisterBGIDriver(driver) < 0) {
    std::printf("Fehler beim Laden des EgaVga-Treibers: %s\n", GraphErrorMsg(graphics.GraphResult()).c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  if (graphics.RegisterBGIFont(font) < 0) {
    std::printf("Fehler beim Laden des Font-Treibers: %s\n", GraphErrorMsg(graphics.GraphResult()).c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  int graphDriver = egaMode ? EGA : VGA;
  int mode = egaMode ? EGAHi : VGAHi;
  graphics.InitGraph(graphDriver, mode, "");
  // The result is kept in a variable because reading GraphResult in the BGI resets it, and the
  // message below still needs the code.
  int result = graphics.GraphResult();
  if (result != grOk) {
    std::printf("Graphics error: %s\n", GraphErrorMsg(result).c_str());
    std::fflush(stdout);
    return;
  }
  graphics.SetColor(graphics.GetMaxColor());
  graphics.ClearDevice();
}

bool EnterGraphicsScreen(TGraphics& graphics) {
  graphics.SetGraphMode(graphics.GetGraphMode());
  return graphics.GraphResult() == grOk && graphics.GraphicsActive();
}

void LeaveGraphicsScreen(TGraphics& graphics) { graphics.RestoreCrtMode(); }
