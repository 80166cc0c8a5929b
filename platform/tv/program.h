// The application: the whole screen with the menu bar (top line), the desktop and the status
// line (bottom line). Its event loop waits for input without using the CPU (the wait goes
// through the platform's wait sources, so serial handlers run meanwhile), runs Idle() when no
// event is there, redraws after each handled event and flushes the screen once per pass.
//
// Typical use:
//   TProgram app;                                  // or a class derived from it
//   app.SetMenuBar(resource.GetAs<TMenuBar>("MenuBar"));
//   app.SetStatusLine(resource.GetAs<TStatusLine>("StatusLine"));
//   app.Run();                                     // until cmQuit
// Dialogs run modally with ExecuteDialog (record in, record out on anything but cmCancel).
#pragma once

#include <memory>
#include <vector>

#include "platform/pc/mouse.h"
#include "platform/tv/group.h"
#include "platform/tv/menu.h"
#include "platform/tv/statusline.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  explicit TBackground(TStream& s);
  uint16_t StreamType() const override { return stBackground; }
  void Store(TStream& s) const override;
  char Pattern;
  void Draw() override;
  const TPalette& GetPalette() const override;
};

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  TBackground* Background = nullptr;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
};

// Ctrl-C, the way a terminal user ends a program, becomes the quit command (Alt-X) of the
// application, so that the program asks what it asks before it ends; inside a dialog it does
// nothing, as Alt-X does not.
void CtrlCQuits(TEvent& event);

class TProgram : public TGroup {
 public:
  // A program that can use more than 80 columns gives its widest (up to MaxScreenWidth): its
  // screen then takes as many as the display has, also when a terminal's size changes, and
  // the menu bar, desktop and status line follow (and views by their grow modes).
  explicit TProgram(int maxColumns = ScreenWidth);
  ~TProgram() override;

  TDeskTop* DeskTop = nullptr;
  TMenuBar* MenuBarView = nullptr;
  TStatusLine* StatusLineView = nullptr;
  int AppPalette = apColor;  // which standard palette GetPalette gives
  int IdleTimeoutMs = 250;   // longest wait before Idle runs again

  // Replace the menu bar and status line (nullptr removes); the desktop fills the rest.
  void SetMenuBar(std::unique_ptr<TMenuBar> bar);
  void SetStatusLine(std::unique_ptr<TStatusLine> line);

  void Run() { Execute(); }
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  virtual void Idle();
  const TPalette& GetPalette() const override;

  // Runs a dialog modally on the desktop: SetData(data) first, GetData(data) unless it ended
  // with cmCancel. The caller keeps the dialog.
  uint16_t ExecuteDialog(TView* dialog, void* data);
  // Inserts a window into the desktop.
  TView* InsertWindow(std::unique_ptr<TView> window);

  // Redraws the whole screen (after a graphics screen or a palette change).
  void RedrawAll();
  // Leave and re-enter text mode and event handling around a graphics screen.
  void Suspend();
  void Resume();

  // A view that closes itself while handling an event is freed after the event.
  void DestroyLater(std::unique_ptr<TView> view);

 private:
  TEvent Pending;
  TMouseTracker Mouse;
  int MaxColumns;
  bool NeedRedraw = true;
  std::vector<std::unique_ptr<TView>> Graveyard;

  bool ReadInput(TEvent& event);
  bool TakePending(TEvent& event);
  // Input, or what Idle puts, or after one blocking wait whatever came; false when nothing did.
  bool WaitForEvent(TEvent& event);
  void UpdateScreen();
  void LayoutDeskTop();
  // Takes the display's columns (within ScreenWidth .. MaxColumns) when they changed.
  void FitToDisplay();
};

// The one application, its desktop, menu bar and status line (nullptr when there is none).
extern TProgram* Application;
TDeskTop* DeskTopOf();

// True when the display will deliver no more input (a headless run whose input is used up):
// loops of their own (menus, drags) stop then.
bool InputEnded();
