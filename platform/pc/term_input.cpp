/*
 * Turns raw terminal bytes into key and mouse events. Feed appends to Buffer and runs DecodeOne
 * until nothing is left or the front is incomplete. DecodeOne handles plain bytes and UTF-8 itself
 * and leaves sequences to DecodeEscape, which passes their parameters to DecodeCsi or DecodeMouse.
 * Events queue in Ready until Next takes them. A lone Esc stays in Buffer until more bytes come or
 * FlushPending is called, so the caller decides how long to wait. Buttons carries the held mouse
 * buttons from one report to the next.
 */
#include "platform/pc/term_input.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/rtl/cp437.h"
#include "platform/pc/keys.h"

namespace {
// The result holds at least one value, which is why DecodeCsi may read p[0] unchecked. Empty
// fields count as 0 and characters other than digits are skipped: "?62;" gives 62 and 0. The limit
// of six digits keeps atoi within the range of int.
std::vector<int> SplitParams(const std::string& params) {
  std::vector<int> values;
  std::string current;
  for (char c : params) {
    if (c == ';') {
      values.push_back(current.empty() ? 0 : std::atoi(current.c_str()));
      current.clear();
    } else if (c >= '0' && c <= '9' && current.size() < 6) {
      current.push_back(c);
    }
  }
  values.push_back(current.empty() ? 0 : std::atoi(current.c_str()));
  return values;
}

// xterm modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
uint8_t ShiftOf(int modifier) {
  if (modifier < 2) return 0;
  // Modifier 6 gives m = 5, which is Shift and Ctrl; higher bits are ignored.
  int m = modifier - 1;
  uint8_t shift = 0;
  if (m & 1) shift |= kbLeftShift;
  if (m & 2) shift |= kbAltShift;
  if (m & 4) shift |= kbCtrlShift;
  return shift;
}

// The F-key n (1..12) with the modifiers.
uint16_t FunctionKey(int n, uint8_t shift) {
  // The offset below fits F1 to F10 only, so F11 and F12 return early and ignore the modifiers.
  // For the others Alt wins over Ctrl, and Ctrl over Shift.
  if (n >= 11) return n == 11 ? kbF11 : kbF12;
  uint16_t offset = static_cast<uint16_t>((n - 1) * 0x100);
  if (shift & kbAltShift) return static_cast<uint16_t>(kbAltF1 + offset);
  if (shift & kbCtrlShift) return static_cast<uint16_t>(kbCtrlF1 + offset);
  if (shift & kbShift) return static_cast<uint16_t>(kbShiftF1 + offset);
  return static_cast<uint16_t>(kbF1 + offset);
}

// Returns 0 for a letter that is no cursor key, which the callers use as their test. Only Ctrl
// changes the code.
uint16_t CursorKey(char final, uint8_t shift) {
  bool ctrl = (shift & kbCtrlShift) != 0;
  switch (final) {
    case 'A': return ctrl ? kbCtrlUp : kbUp;
    case 'B': return ctrl ? kbCtrlDown : kbDown;
    case 'C': return ctrl ? kbCtrlRight : kbRight;
    case 'D': return ctrl ? kbCtrlLeft : kbLeft;
    case 'H': return ctrl ? kbCtrlHome : kbHome;
    case 'F': return ctrl ? kbCtrlEnd : kbEnd;
    default: return 0;
  }
}
}  // namespace

void TTermInputDecoder::Feed(const void* bytes, size_t count) {
  Buffer.append(static_cast<const char*>(bytes), count);
  // Everything complete becomes events now, however much came at once (a paste, a burst over
  // ssh): only the incomplete rest waits, so that only a runaway sequence is ever cut.
  while (!Buffer.empty())
    if (!DecodeOne()) break;
  if (Buffer.size() > MaxPending) Buffer.erase(0, Buffer.size() - MaxPending);
}

bool TTermInputDecoder::Next(TDisplayEvent& event) {
  if (Ready.empty()) return false;
  event = Ready.front();
  Ready.pop_front();
  return true;
}

void TTermInputDecoder::FlushPending() {
  if (Buffer.empty()) return;
  // The start of a terminal's answer whose end never came is no typing either.
  if (Buffer.size() > 2 && Buffer[0] == '\x1B' && (Buffer[1] == '_' || Buffer[1] == ']' || Buffer[1] == 'P')) {
    Buffer.clear();
    return;
  }
  if (Buffer[0] == '\x1B') {
    Key(kbEsc);
    Buffer.erase(0, 1);
    // What followed the Esc is taken as typed.
    while (!Buffer.empty())
      if (!DecodeOne()) break;
  }
  // Whatever is still incomplete goes, so HasPending is false after every flush.
  Buffer.clear();
}

void TTermInputDecoder::Key(uint16_t code, uint8_t shift) {
  TDisplayEvent e;
  e.Kind = deKey;
  e.KeyCode = code;
  e.Shift = shift;
  Ready.push_back(e);
}

// Needs a non-empty Buffer. Each true return has removed at least one byte, even when no event
// came of it, so the loops that call this end.
bool TTermInputDecoder::DecodeOne() {
  uint8_t c = static_cast<uint8_t>(Buffer[0]);
  if (c == 0x1B) {
    size_t used = DecodeEscape();
    if (used == 0) return false;
    Buffer.erase(0, used);
    return true;
  }
  if (c < 0x80) {
    Buffer.erase(0, 1);
    switch (c) {
      case 0x7F: case 0x08: Key(kbBack); break;
      case 0x0D: Key(kbEnter); break;
      case 0x0A: Key(kbCtrlEnter); break;
      case 0x09: Key(kbTab); break;
      case 0x00: break;
      default:
        if (c < 0x20) {
          // Byte 3 becomes 'C', hence Ctrl+C. Bytes 0x1C to 0x1F give no key.
          if (c <= 26) Key(CtrlKeyOf(static_cast<char>('A' + c - 1)), kbCtrlShift);
        } else {
          Key(KeyOfChar(c));
        }
    }
    return true;
  }
  char32_t u = 0;
  size_t length = DecodeUtf8(Buffer, 0, u);
  if (length == 0) {
    // Half a character waits for the rest; bytes that cannot start one are dropped.
    size_t expected = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool continuationsOk = true;
    for (size_t i = 1; i < Buffer.size() && i < expected; ++i)
      if ((static_cast<uint8_t>(Buffer[i]) & 0xC0) != 0x80) continuationsOk = false;
    if (expected != 0 && Buffer.size() < expected && continuationsOk) return false;
    // Only one byte goes, so a valid character right after a broken byte is still decoded.
    Buffer.erase(0, 1);
    ++Refused;
    return true;
  }
  Buffer.erase(0, length);
  int pc = Char32ToCp437(u);
  if (pc < 0x20) {
    ++Refused;
  } else {
    Key(KeyOfChar(static_cast<uint8_t>(pc)));
  }
  return true;
}

// Expects Esc at the front and leaves the erasing to DecodeOne. No event is queued before a return
// of 0, so the same bytes can be decoded again from the start when more arrive.
size_t TTermInputDecoder::DecodeEscape() {
  if (Buffer.size() < 2) return 0;
  char second = Buffer[1];
  if (second == '[') {
    // CSI: parameter bytes, then a final byte.
    if (Buffer.size() >= 3 && Buffer[2] == 'M') {
      // Legacy mouse report: three bytes follow.
      if (Buffer.size() < 6) return 0;
      // Each value is sent with 32 added: bytes 32, 43 and 37 become "0;11;5", the form that
      // DecodeMouse reads.
      std::string params = std::to_string(static_cast<uint8_t>(Buffer[3]) - 32) + ";" +
                           std::to_string(static_cast<uint8_t>(Buffer[4]) - 32) + ";" +
                           std::to_string(static_cast<uint8_t>(Buffer[5]) - 32);
      DecodeMouse(params, 'M');
      return 6;
    }
    for (size_t i = 2; i < Buffer.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(Buffer[i]);
      if (b >= 0x40 && b <= 0x7E) {
        std::string params = Buffer.substr(2, i - 2);
        if (!params.empty() && params[0] == '<')
          DecodeMouse(params.substr(1), static_cast<char>(b));
        else
          DecodeCsi(params, static_cast<char>(b));
        return i + 1;
      }
      // The offending byte itself is not counted as used, so an Esc here can start the next
      // sequence.
      if (b < 0x20 || b > 0x3F) return i;  // broken sequence: drop what was read
    }
    return 0;
  }
  // A string sequence that a terminal sends as an answer (an application program command such
  // as a kitty graphics reply, an operating system command, a device control string): dropped
  // whole. Until its terminator comes it waits; an Esc and the letters typed after it flush out
  // as keys as usual.
  const bool deviceControl = second == 'P' && Buffer.size() >= 3 &&
                             std::string_view("0123456789>!$+=|").find(Buffer[2]) != std::string_view::npos;
  if (second == '_' || second == ']' || deviceControl) {
    for (size_t i = 2; i < Buffer.size(); ++i) {
      if (second == ']' && Buffer[i] == '\a') return i + 1;
      // Esc and a backslash end the string. Before any other byte the Esc is kept as the start of
      // the next item, and as the last byte it has to wait.
      if (Buffer[i] == '\x1B') return i + 1 < Buffer.size() ? (Buffer[i + 1] == '\\' ? i + 2 : i) : 0;
    }
    return 0;
  }
  if (second == 'O') {
    if (Buffer.size() < 3) return 0;
    char final = Buffer[2];
    if (final >= 'P' && final <= 'S') Key(FunctionKey(final - 'P' + 1, 0));
    else if (uint16_t k = CursorKey(final, 0)) Key(k);
    return 3;
  }
  if (second == '\x1B') {
    Key(kbEsc);
    // Uses only the first Esc, since the second may begin a sequence of its own.
    return 1;
  }
  // Esc before a character: that character with Alt.
  uint8_t c = static_cast<uint8_t>(second);
  if (uint16_t alt = AltKeyOf(static_cast<char>(c)); alt != 0 && c < 0x80) {
    Key(alt, kbAltShift);
    return 2;
  }
  if (c == ' ') {
    Key(kbAltSpace, kbAltShift);
    return 2;
  }
  Key(kbEsc);
  return 1;
}

void TTermInputDecoder::DecodeCsi(const std::string& params, char final) {
  std::vector<int> p = SplitParams(params);
  // The second parameter holds the modifiers: "1;5D" gives Ctrl, and with the final D that is
  // kbCtrlLeft.
  uint8_t shift = ShiftOf(p.size() > 1 ? p[1] : 0);
  if (uint16_t k = CursorKey(final, shift)) {
    Key(k, shift);
    return;
  }
  if (final >= 'P' && final <= 'S') {
    Key(FunctionKey(final - 'P' + 1, shift), shift);
    return;
  }
  if (final == 'Z') {
    Key(kbShiftTab, kbLeftShift);
    return;
  }
  if (final != '~') return;
  bool ctrl = (shift & kbCtrlShift) != 0;
  switch (p[0]) {
    case 1: case 7: Key(ctrl ? kbCtrlHome : kbHome, shift); break;
    case 4: case 8: Key(ctrl ? kbCtrlEnd : kbEnd, shift); break;
    case 2: Key(ctrl ? kbCtrlIns : (shift & kbShift) ? kbShiftIns : kbIns, shift); break;
    case 3: Key(ctrl ? kbCtrlDel : (shift & kbShift) ? kbShiftDel : kbDel, shift); break;
    case 5: Key(ctrl ? kbCtrlPgUp : kbPgUp, shift); break;
    case 6: Key(ctrl ? kbCtrlPgDn : kbPgDn, shift); break;
    case 11: case 12: case 13: case 14: case 15: Key(FunctionKey(p[0] - 10, shift), shift); break;
    // The numbering skips 16, so the offset changes after F5: 15 - 10 is F5 and 17 - 11 is F6.
    case 17: case 18: case 19: case 20: case 21: Key(FunctionKey(p[0] - 11, shift), shift); break;
    case 23: Key(kbF11, shift); break;
    case 24: Key(kbF12, shift); break;
    default: break;
  }
}

void TTermInputDecoder::DecodeMouse(const std::string& params, char final) {
  std::vector<int> p = SplitParams(params);
  if (p.size() < 3) return;
  int code = p[0];
  TDisplayEvent e;
  // Reports count from 1 and events from 0: "0;11;5" with M is the left button pressed at X 10, Y
  // 4.
  e.X = static_cast<int16_t>(p[1] - 1);
  e.Y = static_cast<int16_t>(p[2] - 1);
  if (code & 64) return;  // wheel
  int button = code & 3;
  uint8_t bit = button == 0 ? mbLeftButton : button == 1 ? mbMiddleButton : button == 2 ? mbRightButton : 0;
  // Movement is tested before press and release, so a drag reports the held buttons without
  // changing them.
  if (code & 32) {
    e.Kind = deMouseMove;
  } else if (final == 'm' || button == 3) {
    e.Kind = deMouseUp;
    // Button 3 is a release that names no button, so it clears them all; otherwise only the named
    // one is cleared.
    Buttons = static_cast<uint8_t>(bit ? Buttons & ~bit : 0);
  } else {
    e.Kind = deMouseDown;
    Buttons |= bit;
  }
  // Copied after the update, so a release event no longer shows the released button.
  e.Buttons = Buttons;
  Ready.push_back(e);
}
