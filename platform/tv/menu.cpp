/*
 * Builds, stores and loads menu trees, and runs them as a menu bar with drop-down boxes.
 * TMenuBar::HandleEvent decides whether a key, click or command concerns the menu and hands over
 * to RunMenu, which reads events itself until the menu closes. For an open bar item RunMenu puts a
 * TMenuBox on the screen, whose Run does the same for its rows and answers with a TResult; Choose
 * nests further boxes for submenus. Results travel back up by value, so a box can be removed
 * before its answer is used. The chosen command is finally posted as a new event.
 */
#include "platform/tv/menu.h"

#include "platform/rtl/boxchars.h"
#include "platform/tv/group.h"
#include "platform/tv/program.h"

TMenuItem NewItem(const std::string& name, uint16_t command, uint16_t keyCode, const std::string& param,
                  uint16_t helpCtx) {
  TMenuItem item;
  item.Name = name;
  item.Command = command;
  item.KeyCode = keyCode;
  item.Param = param;
  item.HelpCtx = helpCtx;
  return item;
}

TMenuItem NewSubMenu(const std::string& name, std::vector<TMenuItem> items, uint16_t helpCtx) {
  TMenuItem item;
  item.Name = name;
  item.HelpCtx = helpCtx;
  item.SubMenu = std::make_shared<TMenu>();
  item.SubMenu->Items = std::move(items);
  return item;
}

TMenuItem NewLine() { return TMenuItem{}; }

namespace {
enum : uint8_t { miEnd = 0, miItem = 1, miSubMenu = 2, miSeparator = 3 };
constexpr int MaxMenuDepth = 8;
constexpr int MaxMenuItems = 256;

// A submenu counts as enabled without a look at the command set, since its Command is 0; a plain
// item needs both its own flag clear and its command enabled.
bool ItemEnabled(const TMenuItem& item) {
  if (item.IsSeparator() || item.Disabled) return false;
  return item.SubMenu || CommandEnabled(item.Command);
}

// A key that an item anywhere in the tree answers to.
const TMenuItem* FindKey(const TMenu& menu, uint16_t keyCode) {
  // Depth first in menu order, so the first of two items with the same key wins. A submenu's own
  // KeyCode is not compared. Items without a key hold 0, which is why a keyCode of 0 must match
  // nothing.
  for (const TMenuItem& item : menu.Items) {
    if (item.SubMenu) {
      if (const TMenuItem* found = FindKey(*item.SubMenu, keyCode)) return found;
    } else if (!item.IsSeparator() && item.KeyCode == keyCode && keyCode != 0) {
      return &item;
    }
  }
  return nullptr;
}

// The comparison is exact, so callers pass upper-case letters. 0 means that the key gave no
// character.
int FindHotItem(const TMenu& menu, char c) {
  if (c == 0) return -1;
  for (size_t i = 0; i < menu.Items.size(); ++i)
    if (!menu.Items[i].IsSeparator() && HotKey(menu.Items[i].Name) == c) return static_cast<int>(i);
  return -1;
}

// ASCII letters only: 'o' (111) becomes 'O' (79), and bytes from 128 up stay as they are.
char UpperChar(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }
}  // namespace

// Each menu, nested ones too, is closed by miEnd instead of being preceded by a count. LoadMenu
// reads the fields in this same order, so a change here needs the same change there.
void StoreMenu(TStream& s, const TMenu& menu) {
  for (const TMenuItem& item : menu.Items) {
    if (item.SubMenu) {
      s.WriteU8(miSubMenu);
      s.WriteStr(item.Name);
      s.WriteU8(item.Disabled);
      s.WriteU16(item.HelpCtx);
      StoreMenu(s, *item.SubMenu);
    } else if (item.IsSeparator()) {
      s.WriteU8(miSeparator);
    } else {
      s.WriteU8(miItem);
      s.WriteStr(item.Name);
      s.WriteU16(item.Command);
      s.WriteU8(item.Disabled);
      s.WriteU16(item.KeyCode);
      s.WriteU16(item.HelpCtx);
      s.WriteStr(item.Param);
    }
  }
  s.WriteU8(miEnd);
}

TMenu LoadMenu(TStream& s, int depth) {
  TMenu menu;
  // The top menu has depth 0, so depth 8 still loads and depth 9 is an error. This bounds the
  // recursion whatever the stream holds.
  if (depth > MaxMenuDepth) {
    s.Error(stReadError, "menus nested too deeply");
    return menu;
  }
  while (s.Ok()) {
    uint8_t kind = s.ReadU8();
    if (kind == miEnd || !s.Ok()) break;
    // Tested after the end byte, so a menu of exactly 256 items loads and a 257th item is the
    // error.
    if (menu.Items.size() >= MaxMenuItems) {
      s.Error(stReadError, "too many menu items");
      break;
    }
    TMenuItem item;
    if (kind == miSubMenu) {
      item.Name = s.ReadStr();
      item.Disabled = s.ReadU8() != 0;
      item.HelpCtx = s.ReadU16();
      item.SubMenu = std::make_shared<TMenu>(LoadMenu(s, depth + 1));
    } else if (kind == miItem) {
      item.Name = s.ReadStr();
      item.Command = s.ReadU16();
      item.Disabled = s.ReadU8() != 0;
      item.KeyCode = s.ReadU16();
      item.HelpCtx = s.ReadU16();
      // A separator has no further fields: the default TMenuItem already is one and is appended as
      // it stands.
      item.Param = s.ReadStr();
    } else if (kind != miSeparator) {
      s.Error(stReadError, "damaged menu");
      break;
    }
    menu.Items.push_back(std::move(item));
  }
  return menu;
}

// ---- menu bar

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu) : TView(bounds), Menu(std::move(menu)) {
  // Pre-processing lets the bar see keys before the focused view does, so menu keys work wherever
  // the focus is. Broadcasts are needed for cmCommandSetChanged.
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowHiX;
}

TMenuBar::TMenuBar(TStream& s) : TView(s), Menu(LoadMenu(s)) {}

void TMenuBar::Store(TStream& s) const {
  TView::Store(s);
  StoreMenu(s, Menu);
}

const TPalette& TMenuBar::GetPalette() const {
  static const TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

// Items start at column 1 and take their name without the tildes plus a blank on each side. With
// "~F~ile" and "~E~dit", item 0 is at 1 and item 1 at 1 + 4 + 2 = 7. Draw and ItemAt use the same
// widths, so the three must change together.
int TMenuBar::ItemX(int index) const {
  int x = 1;
  for (int i = 0; i < index && i < static_cast<int>(Menu.Items.size()); ++i) x += CStrLen(Menu.Items[static_cast<size_t>(i)].Name) + 2;
  return x;
}

int TMenuBar::ItemAt(int x) const {
  int left = 1;
  for (size_t i = 0; i < Menu.Items.size(); ++i) {
    int width = CStrLen(Menu.Items[i].Name) + 2;
    if (x >= left && x < left + width) return static_cast<int>(i);
    left += width;
  }
  return -1;
}

void TMenuBar::Draw() {
  // In each pair the low byte colours plain text and the high byte the letters between tildes; the
  // casts to uint8_t below keep the plain colour for blanks.
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           selectedDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.X);
  int x = 1;
  for (size_t i = 0; i < Menu.Items.size(); ++i) {
    const TMenuItem& item = Menu.Items[i];
    int width = CStrLen(item.Name);
    if (x + width + 2 > Size.X) break;
    bool enabled = ItemEnabled(item);
    bool current = static_cast<int>(i) == Current;
    uint16_t color = current ? (enabled ? selected : selectedDisabled) : (enabled ? normal : disabled);
    b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
    b.MoveCStr(x + 1, item.Name, color);
    b.MoveChar(x + width + 1, ' ', static_cast<uint8_t>(color), 1);
    x += width + 2;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  uint16_t command = 0;
  // Separate from command, because a menu that was opened and left without a choice returns 0 but
  // has still used up the event.
  bool ran = false;
  switch (event.What) {
    case evKeyDown:
      if (event.KeyCode == kbF10) {
        command = RunMenu(0, false, false);
        ran = true;
      } else if (char c = AltCharOf(event.KeyCode)) {
        int index = FindHotItem(Menu, c);
        if (index >= 0) {
          command = RunMenu(index, true, false);
          ran = true;
        }
      }
      // Item keys come last, so F10 and the Alt hot keys of the bar win over an item with the same
      // key.
      if (!ran)
        if (const TMenuItem* item = FindKey(Menu, event.KeyCode)) {
          // The event is rewritten in place and not cleared: it goes on as cmCommandRefused with
          // the item's command in InfoInt, so that a later view can report it.
          if (!ItemEnabled(*item)) {
            event.What = evCommand;
            event.Command = cmCommandRefused;
            event.InfoPtr = nullptr;
            event.InfoInt = item->Command;
            return;
          }
          command = item->Command;
          ran = true;
        }
      break;
    case evMouseDown: {
      int index = ItemAt(MakeLocal(event.Where).X);
      if (index >= 0) {
        command = RunMenu(index, true, true);
        ran = true;
      } else {
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.Command == cmMenu) {
        command = RunMenu(0, false, false);
        ran = true;
      }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
  if (!ran) return;
  // The original event is cleared first, and the choice is then queued as an event of its own,
  // handled once the menu is off the screen.
  ClearEvent(event);
  if (command != 0 && CommandEnabled(command)) {
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    PutEvent(e);
  }
}

// While open is true, each pass shows the box of the Current item. It stays true after Left, Right
// or a move to another bar item, so the neighbour's box opens at once.
uint16_t TMenuBar::RunMenu(int index, bool open, bool byMouse) {
  int count = static_cast<int>(Menu.Items.size());
  if (count == 0) return 0;
  Current = std::clamp(index, 0, count - 1);
  uint16_t result = 0;
  for (;;) {
    DrawView();
    TMenuItem& item = Menu.Items[static_cast<size_t>(Current)];
    // A bar item without a submenu is chosen directly; a disabled one ends the menu with 0.
    if (open && !item.SubMenu) {
      if (ItemEnabled(item)) result = item.Command;
      break;
    }
    if (open) {
      TPoint size = TMenuBox::SizeFor(*item.SubMenu);
      // One column left of the item, because a box leaves its own column 0 blank: the frame's
      // corner then stands under the item's first column. Near the right edge the box moves left
      // until it fits.
      int x = std::min(ItemX(Current) - 1, TextScreen().Width() - size.X);
      if (x < 0) x = 0;
      TPoint origin = MakeGlobal({x, Size.Y});
      auto box = std::make_unique<TMenuBox>(TRect(origin.X, origin.Y, origin.X + size.X, origin.Y + size.Y),
                                            item.SubMenu.get(), this);
      // With a root group the box belongs to the group until Remove; without one, box keeps it
      // alive to the end of this pass.
      TMenuBox* raw = TheRootGroup ? TheRootGroup->Insert(std::move(box)) : box.get();
      TMenuBox::TResult r = raw->Run(byMouse);
      if (TheRootGroup) TheRootGroup->Remove(raw);
      // Boxes opened after the first one start with a highlighted row, as for keys.
      byMouse = false;
      if (r.Outcome == TMenuBox::boCommand) {
        result = r.Command;
        break;
      }
      if (r.Outcome == TMenuBox::boClose) break;
      // Adding count keeps the left operand of % from going negative: with two items, Left from 0
      // gives (0 + 2 - 1) % 2 = 1.
      if (r.Outcome == TMenuBox::boLeft) Current = (Current + count - 1) % count;
      if (r.Outcome == TMenuBox::boRight) Current = (Current + 1) % count;
      if (r.Outcome == TMenuBox::boBarItem) Current = std::clamp(r.BarItem, 0, count - 1);
      continue;
    }
    // The bar is active without a box: keys choose.
    TEvent e;
    GetEvent(e);
    if (e.What == evNothing) {
      // Without this test the loop would never end once no more input can come.
      if (InputEnded()) break;
      continue;
    }
    if (e.What == evKeyDown) {
      if (e.KeyCode == kbEsc || e.KeyCode == kbF10) break;
      if (e.KeyCode == kbLeft) Current = (Current + count - 1) % count;
      else if (e.KeyCode == kbRight) Current = (Current + 1) % count;
      else if (e.KeyCode == kbEnter || e.KeyCode == kbDown) open = true;
      else {
        // On the active bar the letter works with or without Alt.
        char c = AltCharOf(e.KeyCode);
        if (c == 0) c = UpperChar(e.CharCode());
        int hot = FindHotItem(Menu, c);
        if (hot >= 0) {
          Current = hot;
          open = true;
        }
      }
    } else if (e.What == evMouseDown) {
      int hit = MouseInView(e.Where) ? ItemAt(MakeLocal(e.Where).X) : -1;
      if (hit < 0) break;
      Current = hit;
      open = true;
      byMouse = true;
    }
  }
  Current = -1;
  DrawView();
  return result;
}

// ---- menu box

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuBar* bar) : TView(bounds), Menu(menu), Bar(bar) {
  State |= sfShadow;
}

// The 6 extra columns are blank, frame and blank on either side of the text. A parameter adds its
// length and a gap of 2: "One" with "F3" needs 3 + 6 + 2 + 2 = 13, with the name at columns
// 3..4..5 and the parameter at 8. The height adds two frame rows and leaves one screen line free.
TPoint TMenuBox::SizeFor(const TMenu& menu) {
  int width = 10;
  for (const TMenuItem& item : menu.Items) {
    int w = CStrLen(item.Name) + 6;
    if (!item.Param.empty()) w += CStrLen(item.Param) + 2;
    if (item.SubMenu) w += 2;
    width = std::max(width, w);
  }
  return {std::min(width, TextScreen().Width()), std::min(static_cast<int>(menu.Items.size()) + 2, ScreenHeight - 1)};
}

const TPalette& TMenuBox::GetPalette() const {
  static const TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

void TMenuBox::Draw() {
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           selectedDisabled = GetColor(0x0505);
  uint8_t frame = static_cast<uint8_t>(normal);
  TDrawBuffer b;
  // Fills the whole row, so nothing of the previous row stays in the shared buffer. The outermost
  // columns remain blank outside the frame.
  auto border = [&](char left, char fill, char right) {
    b.MoveChar(0, ' ', frame, Size.X);
    b.MoveChar(1, left, frame, 1);
    b.MoveChar(2, fill, frame, Size.X - 4);
    b.MoveChar(Size.X - 2, right, frame, 1);
  };
  border(BoxTopLeft, BoxHorizontal, BoxTopRight);
  WriteLine(0, 0, Size.X, 1, b);
  int rows = Size.Y - 2;
  for (int i = 0; i < rows && i < static_cast<int>(Menu->Items.size()); ++i) {
    const TMenuItem& item = Menu->Items[static_cast<size_t>(i)];
    if (item.IsSeparator()) {
      border(BoxTeeRight, BoxHorizontal, BoxTeeLeft);
    } else {
      bool enabled = ItemEnabled(item);
      uint16_t color = i == Current ? (enabled ? selected : selectedDisabled) : (enabled ? normal : disabled);
      border(BoxVertical, ' ', BoxVertical);
      b.MoveChar(2, ' ', static_cast<uint8_t>(color), Size.X - 4);
      b.MoveCStr(3, item.Name, color);
      if (item.SubMenu)
        b.MoveChar(Size.X - 4, static_cast<char>(16), static_cast<uint8_t>(color), 1);
      else if (!item.Param.empty())
        b.MoveCStr(Size.X - 3 - CStrLen(item.Param), item.Param, color);
    }
    WriteLine(0, i + 1, Size.X, 1, b);
  }
  border(BoxBottomLeft, BoxHorizontal, BoxBottomRight);
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

// Row 0 is the frame, so row 1 is item 0. Frame rows and separators give -1; disabled items do
// count and can be highlighted.
int TMenuBox::ItemAtRow(int y) const {
  int i = y - 1;
  if (i < 0 || i >= static_cast<int>(Menu->Items.size()) || i >= Size.Y - 2) return -1;
  return Menu->Items[static_cast<size_t>(i)].IsSeparator() ? -1 : i;
}

// Steps with wrap-around past separators. With nothing highlighted, i starts just outside the
// list: for 3 items, step -1 goes from 3 to (3 - 1 + 3) % 3 = 2, the last. The count of tries ends
// the search when the menu holds nothing but separators, and Current then stays unchanged.
void TMenuBox::MoveCurrent(int step) {
  int n = static_cast<int>(Menu->Items.size());
  if (n == 0) return;
  int i = Current < 0 ? (step > 0 ? -1 : n) : Current;
  for (int tries = 0; tries < n; ++tries) {
    i = (i + step + n) % n;
    if (!Menu->Items[static_cast<size_t>(i)].IsSeparator()) {
      Current = i;
      return;
    }
  }
}

TMenuBox::TResult TMenuBox::Choose() {
  TResult r;
  if (Current < 0) {
    r.Outcome = boClose;
    return r;
  }
  TMenuItem& item = Menu->Items[static_cast<size_t>(Current)];
  if (item.SubMenu) {
    TPoint size = SizeFor(*item.SubMenu);
    // The new box starts at this box's right frame column, on the row of the chosen item.
    TPoint origin = MakeGlobal({Size.X - 2, Current + 1});
    // SizeFor limits a box to the screen, so the upper bounds are not below 0, as std::clamp
    // requires.
    origin.X = std::clamp(origin.X, 0, TextScreen().Width() - size.X);
    origin.Y = std::clamp(origin.Y, 0, ScreenHeight - size.Y);
    auto box = std::make_unique<TMenuBox>(TRect(origin.X, origin.Y, origin.X + size.X, origin.Y + size.Y),
                                          item.SubMenu.get(), Bar);
    TMenuBox* raw = TheRootGroup ? TheRootGroup->Insert(std::move(box)) : box.get();
    TResult inner = raw->Run(false);
    if (TheRootGroup) TheRootGroup->Remove(raw);
    // Left closes just the inner box. Other outcomes are passed up and close this box too, so Esc
    // in a submenu leaves the whole menu.
    if (inner.Outcome == boLeft) {
      r.Outcome = boStay;
      return r;
    }
    return inner;
  }
  if (!ItemEnabled(item)) {
    r.Outcome = boStay;
    return r;
  }
  r.Outcome = boCommand;
  r.Command = item.Command;
  return r;
}

TMenuBox::TResult TMenuBox::Run(bool byMouse) {
  // Opened by a click, the box highlights nothing until the mouse reaches a row.
  if (!byMouse) MoveCurrent(1);
  for (;;) {
    DrawView();
    TEvent e;
    GetEvent(e);
    // A new TResult means boClose, so returning r untouched closes the menu.
    TResult r;
    bool act = false;
    if (e.What == evNothing) {
      if (InputEnded()) return r;
      continue;
    }
    if (e.What == evKeyDown) {
      switch (e.KeyCode) {
        case kbEsc: return r;
        case kbUp: MoveCurrent(-1); break;
        case kbDown: MoveCurrent(1); break;
        // Clearing Current first makes MoveCurrent search from the end of the list, which skips a
        // separator standing there.
        case kbHome: Current = -1; MoveCurrent(1); break;
        case kbEnd: Current = -1; MoveCurrent(-1); break;
        case kbLeft: r.Outcome = boLeft; return r;
        case kbRight:
          if (Current >= 0 && Menu->Items[static_cast<size_t>(Current)].SubMenu) {
            act = true;
          } else {
            r.Outcome = boRight;
            return r;
          }
          break;
        case kbEnter: act = true; break;
        default: {
          // Alt letters belong to the bar; one that fits no bar item is ignored and not tried as a
          // hot key of this box.
          if (char alt = AltCharOf(e.KeyCode)) {
            int bar = Bar ? FindHotItem(Bar->Menu, alt) : -1;
            if (bar >= 0) {
              r.Outcome = boBarItem;
              r.BarItem = bar;
              return r;
            }
            break;
          }
          int hot = FindHotItem(*Menu, UpperChar(e.CharCode()));
          if (hot >= 0) {
            Current = hot;
            act = true;
          }
        }
      }
    } else if (e.What & (evMouseDown | evMouseMove | evMouseAuto | evMouseUp)) {
      bool inside = MouseInView(e.Where);
      if (inside) {
        int hit = ItemAtRow(MakeLocal(e.Where).Y);
        // Pressing or moving on the frame or a separator clears the highlight, but a release there
        // keeps it and chooses nothing.
        if (e.What != evMouseUp || hit >= 0) Current = hit;
        if (e.What == evMouseUp && hit >= 0) act = true;
      } else if (Bar && Bar->MouseInView(e.Where) && (e.What & (evMouseDown | evMouseMove))) {
        int bar = Bar->ItemAt(Bar->MakeLocal(e.Where).X);
        // Bar->Current is the item whose box is open; leaving it out keeps the mouse on that title
        // from reopening the box.
        if (bar >= 0 && bar != Bar->Current) {
          r.Outcome = boBarItem;
          r.BarItem = bar;
          return r;
        }
      } else if (e.What == evMouseDown) {
        return r;  // a click elsewhere closes the menu
      }
    }
    if (act) {
      TResult chosen = Choose();
      if (chosen.Outcome == boStay) continue;
      return chosen;
    }
  }
}
