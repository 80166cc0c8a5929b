/*
 * Runs the application's screen and event loop. GetEvent supplies one event per call, from the
 * pending slot, the display or the mouse's auto-repeat, and gives the status line its look at keys
 * and clicks before the caller gets them; HandleEvent then passes the event to the views. Changes
 * only set NeedRedraw, and UpdateScreen draws and flushes before the program waits. The desktop is
 * laid out again whenever the menu bar or status line is replaced.
 */
#include "platform/tv/program.h"

#include <algorithm>

#include "platform/pc/display.h"
#include "platform/pc/keys.h"
#include "platform/pc/terminal_restore.h"
#include "platform/rtl/boxchars.h"

void CtrlCQuits(TEvent& event) {
  if (event.What == evKeyDown && event.KeyCode == CtrlKeyOf('C')) {
    event.What = evCommand;
    event.Command = cmQuit;
  }
}

// Set by the constructor and not owning; it stays valid until the program's views are destroyed.
TProgram* Application = nullptr;

TDeskTop* DeskTopOf() { return Application ? Application->DeskTop : nullptr; }

bool InputEnded() { return CurrentDisplay().InputExhausted(); }

// ---- background and desktop

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

// Reads in the order Store writes: the view's fields, then the pattern byte.
TBackground::TBackground(TStream& s) : TView(s), Pattern(static_cast<char>(s.ReadU8())) {}

void TBackground::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU8(static_cast<uint8_t>(Pattern));
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

const TPalette& TBackground::GetPalette() const {
  static const TPalette p("\x01", 1);
  return p;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(std::make_unique<TBackground>(GetExtent(), ShadeLight));
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
  TGroup::ChangeBounds(bounds);
  if (Background) Background->ChangeBounds(GetExtent());
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // The windows have had the event first, so one that clears cmNext or cmPrev keeps the desktop
  // from switching.
  if (event.What == evCommand && (event.Command == cmNext || event.Command == cmPrev)) {
    SelectNext(event.Command == cmNext);
    ClearEvent(event);
  }
}

// ---- program

TProgram::TProgram(int maxColumns)
    : TGroup(TRect(0, 0, ScreenWidth, ScreenHeight)), MaxColumns(std::clamp(maxColumns, ScreenWidth, MaxScreenWidth)) {
  Application = this;
  TheRootGroup = this;
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  DeskTop = Insert(std::make_unique<TDeskTop>(TRect(0, 1, ScreenWidth, ScreenHeight - 1)));
  InstallTerminalRestore();
  CurrentDisplay();
  // FitToDisplay returns early when the display has just ScreenWidth columns, so the screen's
  // width must be set here first.
  TextScreen().SetWidth(ScreenWidth);
  FitToDisplay();
  // The desktop was inserted with a row left free above and below; with no bars yet, this gives it
  // the whole screen.
  LayoutDeskTop();
}

void TProgram::FitToDisplay() {
  // With MaxColumns 100, a display of 120 columns gives 100 and one of 60 gives 80. The height
  // stays ScreenHeight.
  int columns = std::clamp(CurrentDisplay().TextColumns(), ScreenWidth, MaxColumns);
  if (columns == Size.X) return;
  TextScreen().SetWidth(columns);
  ChangeBounds(TRect(0, 0, columns, ScreenHeight));
  NeedRedraw = true;
}

TProgram::~TProgram() {
  // Views go while the program is still whole and Application still points to it, so that their
  // destructors can reach it. Current is cleared first, since it would otherwise point to a
  // destroyed child.
  Graveyard.clear();
  Current = nullptr;
  while (!Children.empty()) Children.pop_back();
  // A program constructed later may have taken over the pointer; then it is left alone.
  if (Application == this) Application = nullptr;
  if (TheRootGroup == this) TheRootGroup = nullptr;
}

void TProgram::LayoutDeskTop() {
  int top = MenuBarView ? MenuBarView->Origin.Y + MenuBarView->Size.Y : 0;
  int bottom = StatusLineView ? StatusLineView->Origin.Y : Size.Y;
  // With 25 rows, a one-row menu bar and a status line on row 24, the desktop spans rows 1 to 23.
  // The max keeps its height from going negative when the bars meet.
  if (DeskTop) DeskTop->ChangeBounds(TRect(0, top, Size.X, std::max(top, bottom)));
  NeedRedraw = true;
}

void TProgram::SetMenuBar(std::unique_ptr<TMenuBar> bar) {
  if (MenuBarView) Remove(MenuBarView);
  // Cleared before the layout, which would otherwise read the position of the removed bar when
  // none replaces it.
  MenuBarView = nullptr;
  if (bar) {
    bar->SetBounds(TRect(0, 0, Size.X, 1));
    MenuBarView = Insert(std::move(bar));
  }
  LayoutDeskTop();
}

void TProgram::SetStatusLine(std::unique_ptr<TStatusLine> line) {
  if (StatusLineView) Remove(StatusLineView);
  StatusLineView = nullptr;
  if (line) {
    line->SetBounds(TRect(0, Size.Y - 1, Size.X, Size.Y));
    StatusLineView = Insert(std::move(line));
  }
  LayoutDeskTop();
}

const TPalette& TProgram::GetPalette() const { return StandardAppPalette(AppPalette); }

// There is a single slot: a second event put before the first is taken replaces it.
void TProgram::PutEvent(const TEvent& event) { Pending = event; }

// Turns one display event into one program event without waiting. Auto-repeat is asked only when
// the display has nothing queued, so real input goes first.
bool TProgram::ReadInput(TEvent& event) {
  TDisplay& display = CurrentDisplay();
  TDisplayEvent raw;
  int64_t now = MonotonicMs();
  while (display.NextEvent(raw)) {
    if (raw.Kind == deKey) {
      event = TEvent{};
      event.What = evKeyDown;
      event.KeyCode = raw.KeyCode;
      event.ControlKeyState = raw.Shift;
      return true;
    }
    TMouseEvent m = Mouse.Translate(raw, now);
    event = TEvent{};
    event.What = m.Kind == meDown ? evMouseDown : m.Kind == meUp ? evMouseUp : evMouseMove;
    event.Buttons = m.Buttons;
    event.Double = m.Double;
    event.Where = {m.X, m.Y};
    return true;
  }
  TMouseEvent m;
  if (Mouse.AutoRepeat(now, m)) {
    event = TEvent{};
    event.What = evMouseAuto;
    event.Buttons = m.Buttons;
    event.Where = {m.X, m.Y};
    return true;
  }
  return false;
}

void TProgram::UpdateScreen() {
  if (NeedRedraw) {
    // Cleared before drawing, so that a redraw requested by a Draw method is kept for the next
    // pass.
    NeedRedraw = false;
    Draw();
  }
  // The cursor of the focused view, where that view shows.
  TView* v = this;
  // Follows the current child of each group down to the innermost view; v stays the program itself
  // when nothing is current, and then no cursor is shown.
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (!g->Current) break;
    v = g->Current;
  }
  TTextScreen& screen = TextScreen();
  bool show = v != this && v->GetState(sfCursorVis) && v->GetState(sfFocused) && CellShows(v, v->Cursor);
  TPoint at = v->MakeGlobal(v->Cursor);
  // A cursor that moves or changes shape alters no cell, so the screen is marked dirty here. The
  // position counts only while the cursor is shown.
  if (show != screen.CursorVisible || (show && (at.X != screen.CursorX || at.Y != screen.CursorY)) ||
      (show && screen.CursorInsert != v->GetState(sfCursorIns)))
    screen.Dirty = true;
  screen.CursorVisible = show;
  screen.CursorInsert = v->GetState(sfCursorIns);
  screen.SetCursor(at.X, at.Y);
  FlushScreen();
}

bool TProgram::TakePending(TEvent& event) {
  if (Pending.What == evNothing) return false;
  event = Pending;
  Pending.What = evNothing;
  return true;
}

// The order matters: queued input is taken before Idle runs, an event put by Idle before the wait
// begins, and the second UpdateScreen shows what Idle changed before the program blocks.
bool TProgram::WaitForEvent(TEvent& event) {
  UpdateScreen();
  if (ReadInput(event)) return true;
  Idle();
  if (TakePending(event)) return true;
  UpdateScreen();
  if (CurrentDisplay().InputExhausted()) {
    // Nothing will come any more: end what runs modally so that the program finishes.
    if (TView* top = TopView()) {
      // Ends one level at a time: an open dialog gets cmCancel first, and the program gets cmQuit
      // once it is the top view itself.
      if (auto* g = dynamic_cast<TGroup*>(top)) g->EndState = top == this ? cmQuit : cmCancel;
    }
    return false;
  }
  int timeout = IdleTimeoutMs;
  int repeat = Mouse.MsUntilRepeat(MonotonicMs());
  // With 250 ms of idle time and a repeat due in 80 ms, the wait is 80. A negative repeat means
  // none is due; a negative timeout gives way to any repeat.
  if (repeat >= 0 && (timeout < 0 || repeat < timeout)) timeout = repeat;
  WaitForDisplayInput(timeout);
  ExitOnTerminationSignal();
  return ReadInput(event);
}

void TProgram::GetEvent(TEvent& event) {
  // Views closed while handling an event go once no modal view above the program runs.
  if (TopView() == this) Graveyard.clear();
  FitToDisplay();
  if (!TakePending(event) && !WaitForEvent(event)) {
    // Nothing came within one wait (or only a serial device woke it): an empty event, so that
    // modal views that work in the background (a transfer dialog) get their turn.
    event.What = evNothing;
    return;
  }
  // Drawn at the next WaitForEvent, so an event already pending is handled before the screen is
  // redrawn.
  NeedRedraw = true;
  // The keys of the status line follow the help context also for typed-ahead input.
  if (StatusLineView && (event.What & (evKeyDown | evMouseDown))) StatusLineView->Update();
  if (StatusLineView &&
      ((event.What & evKeyDown) || ((event.What & evMouseDown) && StatusLineView->MouseInView(event.Where))))
    StatusLineView->HandleEvent(event);
  else if (StatusLineView && (event.What & evMouseDown) && !StatusLineView->GetMessage().empty())
    StatusLineView->SetMessage("");
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    char c = AltCharOf(event.KeyCode);
    if (c >= '1' && c <= '9') {
      // Alt-3 sends the number 3 itself in the pointer argument. If no window answers, the key
      // goes on to the views as usual.
      if (DeskTop && Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))))
        ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Checked after the views, so that one of them can clear cmQuit and keep the program running.
  if (event.What == evCommand && event.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (StatusLineView) StatusLineView->Update();
  if (CommandSetChanged()) {
    // Cleared before the broadcast, so that a command change made by a receiver is announced at
    // the next Idle.
    CommandSetChanged() = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    NeedRedraw = true;
  }
}

uint16_t TProgram::ExecuteDialog(TView* dialog, void* data) {
  if (!dialog) return cmCancel;
  if (data) dialog->SetData(data);
  TGroup* host = DeskTop ? static_cast<TGroup*>(DeskTop) : this;
  uint16_t result = host->ExecView(dialog);
  if (result != cmCancel && data) dialog->GetData(data);
  NeedRedraw = true;
  return result;
}

TView* TProgram::InsertWindow(std::unique_ptr<TView> window) {
  if (!window) return nullptr;
  TGroup* host = DeskTop ? static_cast<TGroup*>(DeskTop) : this;
  return host->Insert(std::move(window));
}

void TProgram::RedrawAll() {
  TextScreen().Clear();
  NeedRedraw = true;
  Draw();
}

void TProgram::Suspend() {
  // Flushed first, so that the last text changes are out before text mode is left.
  FlushScreen();
  CurrentDisplay().Suspend();
}

void TProgram::Resume() {
  CurrentDisplay().Resume();
  // Starts the mouse afresh, so that a button held or a first click made before the pause does not
  // carry over.
  Mouse = TMouseTracker{};
  RedrawAll();
  UpdateScreen();
}

// Takes ownership; GetEvent frees the view only when the program is the top view, so it outlives
// any dialog still running.
void TProgram::DestroyLater(std::unique_ptr<TView> view) { Graveyard.push_back(std::move(view)); }
