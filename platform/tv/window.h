// Windows: framed groups with a title and a number, which can be moved, resized, closed and
// zoomed as their Flags allow. Dialogs are windows with the gray dialog palette that run
// modally: Esc cancels, Enter presses the default button, and the commands cmOK, cmCancel,
// cmYes and cmNo end them.
#pragma once

#include <string>

#include "platform/tv/group.h"

enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : int { wnNoNumber = 0 };
enum TWindowPalette { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStream& s) : TView(s) {}
  uint16_t StreamType() const override { return stFrame; }
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, const std::string& title, int number);
  explicit TWindow(TStream& s);
  uint16_t StreamType() const override { return stWindow; }
  void Store(TStream& s) const override;

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;
  std::string Title;

  virtual void Close();
  virtual const std::string& GetTitle(int maxSize) const { (void)maxSize; return Title; }
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  const TPalette& GetPalette() const override;
  virtual void Zoom();
  // Follows the mouse to move (dmDragMove) or resize (dmDragGrow) the window.
  void DragView(const TEvent& start, uint8_t mode);
  // A scroll bar along the right (vertical) or bottom edge, inserted into the window.
  class TScrollBar* StandardScrollBar(bool vertical);

 private:
  void GetPeerViewPtrNow(TStream& s);
};

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, const std::string& title);
  explicit TDialog(TStream& s) : TWindow(s) {}
  uint16_t StreamType() const override { return stDialog; }

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  const TPalette& GetPalette() const override;
};
