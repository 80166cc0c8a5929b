/*
 * Draws the profile window on a graphics screen, runs the model if asked, and encodes the screen
 * as PNG; failures come back as text.
 */
#include "profile/ui/profilepicture.h"

#include "graphics/screen.h"
#include "platform/pc/snapshot.h"
#include "profile/ui/profilewindow.h"

std::string ProfilePicturePng(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName,
                              const TFormatSettings& format, bool model, const std::string& tableDirectory,
                              std::vector<uint8_t>& png) {
  TProfileWindow window(graphics, dives, logbookFileName);
  window.Services.Format = format;
  window.TableDirectory = tableDirectory;
  if (!EnterGraphicsScreen(graphics)) return graphics.Screen().LastError();
  // Leaves the graphics screen on every way out once it was entered. Declared after the window, it
  // is destroyed before it.
  struct TLeave {
    TGraphics& Graphics;
    ~TLeave() { LeaveGraphicsScreen(Graphics); }
  } leave{graphics};
  window.Open();
  std::string error;
  if (!window.HasProfile) {
    error = "the dive has no profile";
  } else {
    if (model) window.RunModel();
    if (!EncodeScreenPng(graphics.Screen(), png, error) && error.empty()) error = "the picture could not be made";
  }
  return error;
}
