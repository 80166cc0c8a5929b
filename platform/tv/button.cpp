/*
 * Turns keys, clicks and broadcasts into a single command, and draws the button to match its
 * state. HandleEvent decides whether a press took place and calls Press, which either posts a
 * command event or broadcasts to the owner. A focus change runs from SetState to MakeDefault,
 * whose broadcast makes the bfDefault button give up or take back AmDefault. The disabled bit
 * follows the enabled command set: it is taken at construction and again at each
 * cmCommandSetChanged.
 */
#include "platform/tv/button.h"

#include "platform/tv/group.h"
#include "platform/tv/program.h"

TButton::TButton(const TRect& bounds, const std::string& title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

// Fields must be read in the order Store writes them, after the part that belongs to TView.
TButton::TButton(TStream& s) : TView(s) {
  Title = s.ReadStr();
  Command = s.ReadU16();
  Flags = s.ReadU8();
  AmDefault = s.ReadU8() != 0;
  // The bit is set or cleared explicitly, so the current command set decides and not whatever
  // State held before.
  if (!CommandEnabled(Command))
    State |= sfDisabled;
  else
    State &= static_cast<uint16_t>(~sfDisabled);
}

void TButton::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Title);
  s.WriteU16(Command);
  s.WriteU8(Flags);
  s.WriteU8(AmDefault);
}

const TPalette& TButton::GetPalette() const {
  static const TPalette p("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8);
  return p;
}

void TButton::Draw() { DrawState(Down); }

void TButton::DrawState(bool down) {
  uint16_t color;
  if (GetState(sfDisabled))
    color = GetColor(0x0404);
  else if (GetState(sfSelected))
    color = GetColor(0x0503);
  else if (AmDefault)
    color = GetColor(0x0502);
  else
    color = GetColor(0x0501);
  uint8_t shadow = MapColor(8);
  int width = Size.X - 1;  // the last column holds the shadow
  int bodyRows = Size.Y > 1 ? Size.Y - 1 : 1;
  // The title sits in the middle of the body, without the shadow row: Size.Y 2 gives row 0, 4
  // gives row 1, and a height of 1 is clamped to row 0.
  int titleRow = std::max(0, Size.Y / 2 - 1);
  // A pressed button moves one column right over its shadow, so column 0 shows the blank laid down
  // first.
  int x = down ? 1 : 0;
  TDrawBuffer b;
  for (int y = 0; y < bodyRows; ++y) {
    b.MoveChar(0, ' ', shadow, Size.X);
    b.MoveChar(x, ' ', static_cast<uint8_t>(color), width);
    if (!down) b.MoveChar(width, static_cast<char>(y == 0 ? 220 : 219), shadow, 1);
    if (y == titleRow) {
      int length = CStrLen(Title);
      // For "~N~o" in 10 columns, width is 9 and length 2, so left is 3 and the two marks land in
      // columns 2 and 5.
      int left = (Flags & bfLeftJust) ? 1 : std::max(0, (width - length) / 2);
      b.MoveCStr(x + left, Title, color);
      if (GetState(sfSelected) && !GetState(sfDisabled) && left >= 1 && left + length < width) {
        // Attribute 0 keeps the body colour under the mark.
        b.MoveChar(x + left - 1, static_cast<char>(16), 0, 1);
        b.MoveChar(x + left + length, static_cast<char>(17), 0, 1);
      }
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  if (Size.Y > 1) {
    b.MoveChar(0, ' ', shadow, 1);
    b.MoveChar(1, down ? ' ' : static_cast<char>(223), shadow, Size.X - 1);
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
  }
}

void TButton::Press() {
  if (Owner) Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  TEvent e;
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    e.What = evCommand;
    e.Command = Command;
    e.InfoPtr = this;
    PutEvent(e);
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button sends nothing itself; it only answers the others. When another button gains
  // focus, cmGrabDefault clears AmDefault here, and cmReleaseDefault sets it again when that
  // button loses focus.
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
  // Swallowed before the base class sees it, so a click on a disabled button has no effect at all.
  if (event.What == evMouseDown && GetState(sfDisabled)) {
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      bool down = false;
      // Tracking works on a copy, so the original event is still there to be cleared at the end.
      TEvent e = event;
      do {
        bool inside = MouseInView(e.Where);
        if (inside != down) {
          down = inside;
          DrawState(down);
        }
        GetEvent(e);
        // Without this exit the loop would wait forever for a button release once the input has
        // ended.
        if (e.What == evNothing && InputEnded()) break;
      } while (e.What != evMouseUp);
      DrawState(false);
      // The loop ends on the release without updating down, so both the last tracked position and
      // the release itself must be inside.
      if (down && MouseInView(e.Where)) Press();
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      char hot = HotKey(Title);
      char alt = AltCharOf(event.KeyCode);
      uint8_t c = event.CharCode();
      // Alt with the hot key works in every phase. The plain letter counts only in the
      // post-process phase, after the focused view had its chance; it is raised to upper case
      // because HotKey returns upper case ('n' 110 becomes 'N' 78).
      bool byHotKey = hot != 0 && (alt == hot || (Owner && Owner->Phase == phPostProcess && c != 0 &&
                                                  static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c) == hot));
      bool bySpace = GetState(sfFocused) && event.KeyCode == kbSpace;
      if ((byHotKey || bySpace) && !GetState(sfDisabled)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Command) {
        case cmDefault:
          if (AmDefault && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault: case cmReleaseDefault:
          if (Flags & bfDefault) {
            AmDefault = event.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(Command);
          if (disabled != GetState(sfDisabled)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default: break;
      }
      break;
    default:
      break;
  }
}
