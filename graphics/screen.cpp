#include "graphics/screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/display.h"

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
  // A failed start is said when a graphics screen is asked for (EnterGraphicsScreen), not here:
  // with /E a program may never show one.
  if (graphics.GraphResult() != grOk) return;
  graphics.SetColor(graphics.GetMaxColor());
  graphics.ClearDevice();
}

bool EnterGraphicsScreen(TGraphics& graphics) {
  graphics.SetGraphMode(graphics.GetGraphMode());
  const int result = graphics.GraphResult();
  if (result == grOk && graphics.GraphicsActive()) return true;
  // Said once, on standard error (after the program's screen, when that holds the terminal).
  static bool told = false;
  if (!told) {
    told = true;
    const std::string& reason = graphics.Screen().LastError();
    TellOnStandardError("Graphics error: " + (reason.empty() ? GraphErrorMsg(result) : reason));
  }
  return false;
}

void LeaveGraphicsScreen(TGraphics& graphics) { graphics.RestoreCrtMode(); }
