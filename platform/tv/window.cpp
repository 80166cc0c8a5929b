/*
 * Builds framed windows and dialogs from a group and a frame view. The frame draws the border and
 * turns clicks on it into queued commands or a drag. The window carries out close, zoom and
 * selection, and runs its own event loop while it is dragged. A dialog adds keys for cancel and
 * default, and ends its modal run on an answer command. Handlers call their base class first, so
 * subviews get each event before the window does.
 */
#include "platform/tv/window.h"

#include "platform/rtl/boxchars.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"

// ---- frame

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const {
  // Entry 1 is the passive frame, 2 the active frame and 3 the icons.
  static const TPalette p("\x01\x02\x03", 3);
  return p;
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(Owner);
  bool active = Owner && Owner->GetState(sfActive);
  bool dragging = Owner && Owner->GetState(sfDragging);
  // While dragged, an active window keeps its double line but takes the passive colour.
  uint8_t frameColor = MapColor(active && !dragging ? 2 : 1);
  uint8_t iconColor = MapColor(3);
  // Active windows have a double line, passive ones a single line.
  static const char activeChars[] = {DoubleTopLeft, DoubleHorizontal, DoubleTopRight,
                                     DoubleVertical, DoubleBottomLeft, DoubleBottomRight};
  static const char passiveChars[] = {BoxTopLeft, BoxHorizontal, BoxTopRight, BoxVertical, BoxBottomLeft, BoxBottomRight};
  const char* chars = active ? activeChars : passiveChars;
  TDrawBuffer b;
  b.MoveChar(0, chars[0], frameColor, 1);
  b.MoveChar(1, chars[1], frameColor, Size.X - 2);
  b.MoveChar(Size.X - 1, chars[2], frameColor, 1);
  if (window) {
    // Ten columns are kept free for corners, icons and number. A title of 5 in a width of 30
    // starts at column 12, with blanks at 11 and 17.
    std::string title = window->GetTitle(Size.X - 10);
    int width = std::min(static_cast<int>(title.size()), Size.X - 10);
    if (width > 0) {
      int x = (Size.X - width) / 2;
      b.MoveChar(x - 1, ' ', frameColor, 1);
      b.MoveStr(x, title, frameColor, width);
      b.MoveChar(x + width, ' ', frameColor, 1);
    }
    // There is room for one digit, so only 1 to 9 are shown.
    if (window->Number > 0 && window->Number < 10 && Size.X > 10) {
      b.MoveChar(Size.X - 7, static_cast<char>('0' + window->Number), frameColor, 1);
    }
    if (active && (window->Flags & wfClose)) b.MoveStr(2, "[\xFE]", iconColor);
    if (active && (window->Flags & wfZoom) && Size.X > 8)
      b.MoveStr(Size.X - 5, window->Size.X == (Owner->Owner ? Owner->Owner->Size.X : 0) ? "[\x12]" : "[\x18]", iconColor);
  }
  WriteLine(0, 0, Size.X, 1, b);
  // The buffer is reused; these three fills cover the full width, so nothing of the title row
  // remains.
  b.MoveChar(0, chars[3], frameColor, 1);
  b.MoveChar(1, ' ', frameColor, Size.X - 2);
  b.MoveChar(Size.X - 1, chars[3], frameColor, 1);
  WriteLine(0, 1, Size.X, Size.Y - 2, b);
  b.MoveChar(0, chars[4], frameColor, 1);
  b.MoveChar(1, chars[1], frameColor, Size.X - 2);
  b.MoveChar(Size.X - 1, chars[5], frameColor, 1);
  if (window && active && (window->Flags & wfGrow)) b.MoveStr(Size.X - 2, std::string{BoxHorizontal, BoxBottomRight}, iconColor);
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (!window || event.What != evMouseDown) return;
  TPoint p = MakeLocal(event.Where);
  if (p.Y == 0) {
    // These are the columns where Draw puts the close icon. The zoom test below likewise matches
    // its icon: columns 75 to 77 at a width of 80.
    if ((window->Flags & wfClose) && p.X >= 2 && p.X <= 4) {
      event.What = evCommand;
      event.Command = cmClose;
      // Names the window, so that other windows ignore the command.
      event.InfoPtr = window;
      PutEvent(event);
      // Clearing comes after PutEvent, which still needs the command; it stops the mouse press
      // from being handled further.
      ClearEvent(event);
    } else if ((window->Flags & wfZoom) && ((p.X >= Size.X - 5 && p.X <= Size.X - 3) || event.Double)) {
      // A double click anywhere else on the title row zooms too. It is tested before the move,
      // which would otherwise take it.
      event.What = evCommand;
      event.Command = cmZoom;
      event.InfoPtr = window;
      PutEvent(event);
      ClearEvent(event);
    } else if (window->Flags & wfMove) {
      // Returns only when the drag is over.
      window->DragView(event, dmDragMove);
      ClearEvent(event);
    }
  } else if (p.X >= Size.X - 2 && p.Y == Size.Y - 1 && (window->Flags & wfGrow)) {
    window->DragView(event, dmDragGrow);
    ClearEvent(event);
  }
}

// ---- window

TWindow::TWindow(const TRect& bounds, const std::string& title, int number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  // Gives Zoom a place to return to even if the window starts at full size.
  ZoomRect = GetBounds();
  Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

TWindow::TWindow(TStream& s) : TGroup(s) {
  Flags = s.ReadU8();
  ZoomRect.A.X = s.ReadI16();
  ZoomRect.A.Y = s.ReadI16();
  ZoomRect.B.X = s.ReadI16();
  ZoomRect.B.Y = s.ReadI16();
  Number = s.ReadI16();
  Palette = s.ReadU8();
  GetPeerViewPtrNow(s);
  Title = s.ReadStr();
}

void TWindow::GetPeerViewPtrNow(TStream& s) {
  // The base constructor has already loaded the subviews, so the index is resolved at once instead
  // of through a fixup. A subview of another type gives nullptr.
  int index = s.ReadI16();
  Frame = dynamic_cast<TFrame*>(At(index));
}

void TWindow::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteU8(Flags);
  s.WriteI16(static_cast<int16_t>(ZoomRect.A.X));
  s.WriteI16(static_cast<int16_t>(ZoomRect.A.Y));
  s.WriteI16(static_cast<int16_t>(ZoomRect.B.X));
  s.WriteI16(static_cast<int16_t>(ZoomRect.B.Y));
  s.WriteI16(static_cast<int16_t>(Number));
  s.WriteU8(static_cast<uint8_t>(Palette));
  s.WriteI16(static_cast<int16_t>(IndexOf(Frame)));
  s.WriteStr(Title);
}

const TPalette& TWindow::GetPalette() const {
  // Entries 1..8 from the window's colour block, 9..32 from the dialog block (controls).
  static const TPalette palettes[3] = {
      std::string("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8) +
          std::string("\x29\x2A\x2B\x2C\x2D\x2E\x2F\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F\x40", 24),
      std::string("\x10\x11\x12\x13\x14\x15\x16\x17", 8) +
          std::string("\x29\x2A\x2B\x2C\x2D\x2E\x2F\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F\x40", 24),
      std::string("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8) +
          std::string("\x29\x2A\x2B\x2C\x2D\x2E\x2F\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F\x40", 24),
  };
  // The clamp keeps an odd Palette value from a stream inside the table: 7 selects the last entry.
  return palettes[std::clamp(Palette, 0, 2)];
}

void TWindow::Close() {
  if (!Valid(cmClose) || !Owner) return;
  if (GetState(sfModal)) {
    // A modal window is not removed here; ending its modal run leaves it to whoever started that
    // run.
    EndModal(cmCancel);
    return;
  }
  // Remove hands over ownership. Passing it to DestroyLater keeps the window alive here, as its
  // own event handler may still be running further up the call stack.
  std::unique_ptr<TView> self = Owner->Remove(this);
  if (Application) Application->DestroyLater(std::move(self));
}

void TWindow::Zoom() {
  if (!Owner) return;
  TPoint min, max;
  SizeLimits(min, max);
  // Full size counts as zoomed, so calls alternate: the first saves the bounds and fills the
  // owner, the next restores them.
  if (Size.X != max.X || Size.Y != max.Y) {
    ZoomRect = GetBounds();
    Locate(TRect(0, 0, max.X, max.Y));
  } else {
    Locate(ZoomRect);
  }
  if (Owner) Owner->DrawView();
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = {16, 6};
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmClose:
        if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          // Cleared before Close, because the window may no longer exist afterwards: without an
          // Application it is destroyed when Close returns.
          ClearEvent(event);
          Close();
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    // Tab arrives here only if the focused subview did not use it.
    if (event.KeyCode == kbTab) {
      SelectNext(true);
      ClearEvent(event);
    } else if (event.KeyCode == kbShiftTab) {
      SelectNext(false);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum &&
             reinterpret_cast<intptr_t>(event.InfoPtr) == Number && Number != 0 && (Options & ofSelectable)) {
    // InfoPtr carries the window number itself, not an address. Number 0 never matches.
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if (state & sfSelected) {
    // The nested call does not contain sfSelected, so it does not come back into this branch.
    SetState(sfActive, enable);
    TCommandSet windowCommands{cmNext, cmPrev};
    // Commands the window cannot carry out are left out of the set, so selecting it does not
    // enable them.
    if (Flags & (wfGrow | wfMove)) windowCommands.Enable(cmResize);
    if (Flags & wfClose) windowCommands.Enable(cmClose);
    if (Flags & wfZoom) windowCommands.Enable(cmZoom);
    if (enable)
      EnableCommands(windowCommands);
    else
      DisableCommands(windowCommands);
  }
}

void TWindow::DragView(const TEvent& start, uint8_t mode) {
  TPoint min, max;
  SizeLimits(min, max);
  SetState(sfDragging, true);
  // Keeps the grabbed point under the mouse. A window at (10, 5) grabbed at (14, 5) has offset
  // (-4, 0), so a mouse at (20, 8) puts it at (16, 8).
  TPoint offset = Origin - (Owner ? Owner->MakeLocal(start.Where) : start.Where);
  // The distance from the mouse to the far corner, kept in the same way while resizing.
  TPoint grip = Size - MakeLocal(start.Where);
  TEvent e = start;
  while (true) {
    GetEvent(e);
    if (e.What == evNothing) {
      // Without this test the loop would never end once the input has run out before a button
      // release.
      if (InputEnded()) break;
      continue;
    }
    if (e.What == evMouseUp) break;
    if (!(e.What & (evMouseMove | evMouseAuto))) continue;
    TPoint p = Owner ? Owner->MakeLocal(e.Where) : e.Where;
    TRect r = GetBounds();
    if (mode == dmDragMove) {
      TPoint o = p + offset;
      TPoint ownerSize = Owner ? Owner->Size : TPoint{ScreenWidth, ScreenHeight};
      // At least two columns stay inside the owner, and the title row never leaves it vertically.
      // A width of 40 in an owner of 80 allows -38 to 78.
      o.X = std::clamp(o.X, -Size.X + 2, ownerSize.X - 2);
      o.Y = std::clamp(o.Y, 0, ownerSize.Y - 1);
      r = TRect(o, o + Size);
    } else {
      TPoint s = p - Origin + grip;
      s.X = std::clamp(s.X, min.X, max.X);
      s.Y = std::clamp(s.Y, min.Y, max.Y);
      r = TRect(Origin, Origin + s);
    }
    Locate(r);
    // The whole owner is redrawn, since each step uncovers views behind the window.
    if (Owner) Owner->DrawView();
  }
  SetState(sfDragging, false);
}

TScrollBar* TWindow::StandardScrollBar(bool vertical) {
  // The bars lie on the frame and spare its corners: in a 40 by 10 window the vertical one spans
  // (39, 1) to (40, 9), the horizontal one (2, 9) to (38, 10).
  TRect r = GetExtent();
  if (vertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto bar = std::make_unique<TScrollBar>(r);
  bar->Options |= ofPostProcess;
  return Insert(std::move(bar));
}

// ---- dialog

TDialog::TDialog(const TRect& bounds, const std::string& title) : TWindow(bounds, title, wnNoNumber) {
  // Replaces the window defaults: a dialog keeps its size when the owner changes, and without
  // wfGrow and wfZoom it can only be moved and closed.
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const {
  static const TPalette p = [] {
    TPalette d;
    // Index 1 maps to 32 and index 32 to 63, so 6 gives 37.
    for (int i = 32; i <= 63; ++i) d.push_back(static_cast<char>(i));
    return d;
  }();
  return p;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown) {
    if (event.KeyCode == kbEsc) {
      event.What = evCommand;
      event.Command = cmCancel;
      event.InfoPtr = nullptr;
      // The key goes back into the queue as a command instead of being acted on here, so it takes
      // the normal path through all views.
      PutEvent(event);
      ClearEvent(event);
    } else if (event.KeyCode == kbEnter) {
      event.What = evBroadcast;
      // Sent as a broadcast so that a default button can respond.
      event.Command = cmDefault;
      event.InfoPtr = nullptr;
      PutEvent(event);
      ClearEvent(event);
    }
  } else if (event.What == evCommand) {
    switch (event.Command) {
      case cmOK: case cmCancel: case cmYes: case cmNo:
        // A dialog that is not modal leaves these commands to others.
        if (GetState(sfModal)) {
          EndModal(event.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips the subviews' checks, so invalid input cannot keep the dialog open.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}
