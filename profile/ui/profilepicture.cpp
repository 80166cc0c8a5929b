#include "profile/ui/profilepicture.h"

#include "graphics/screen.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/snapshot.h"
#include "profile/ui/gmouse.h"
#include "profile/ui/profilewindow.h"

std::string ProfilePicturePng(TDiveCursor& dives, const std::string& logbookFileName, bool model,
                              const std::string& tableDirectory, std::vector<uint8_t>& png) {
  TProfileWindow window(dives, logbookFileName);
  window.TableDirectory = tableDirectory;
  if (!EnterGraphicsScreen()) return Framebuffer().LastError();
  struct TLeave {
    ~TLeave() { LeaveGraphicsScreen(); }
  } leave;
  window.Open();
  std::string error;
  if (!window.HasProfile) {
    error = "the dive has no profile";
  } else {
    if (model) window.RunModel();
    if (!EncodeScreenPng(Framebuffer(), png, error) && error.empty()) error = "the picture could not be made";
  }
  // As when the window closes.
  RemoveGraphicsMouse();
  return error;
}
