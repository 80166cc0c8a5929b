// Windows bitmaps shown in the 16-colour bitmap mode with their own palette.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/framebuffer.h"

// Result codes of TBitmapScreen::Show.
enum : int {
  bmShown = 0,
  bmCannotOpen = 2,
  bmNotBitmap = 11,
  bmBadDepth = 12,
  bmCompressed = 13,
  bmTooLarge = 14,
};

// The parameters of the selected bitmap mode, the limits a picture is checked against.
struct TBitmapMode {
  int Colors = 16;
  int Width = 640;
  int Height = 480;
  int BytesPerLine = 80;
};

// The screen in the bitmap mode, which is set through the BIOS, past the graphics library.
class TBitmapScreen {
 public:
  explicit TBitmapScreen(TFramebuffer& screen) : Fb(screen) {}

  // Switches to a BIOS video mode and checks that the BIOS reports it; sets the parameters.
  bool Select(uint8_t mode);
  // Draws a 4-bit BMP at the top-left corner and loads its palette; colour 0 leaves the screen
  // as it is. Files with 8 bits per pixel are refused like other depths (code 12): the
  // 16-colour mode cannot show them.
  int Show(const std::string& fileName);

  TBitmapMode Mode;

 private:
  TFramebuffer& Fb;
};
