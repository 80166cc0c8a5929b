// Menus: the menu bar on the top screen line and the boxes that drop down from it. Items send
// commands; an item whose command is disabled is shown dimmed and cannot be chosen. Alt with
// the hot key of a bar item ("~F~ile") or F10 opens the menu; the mouse works on bar and boxes.
//
// Building a menu in code:
//   TMenu menu;
//   menu.Items.push_back(NewSubMenu("~F~ile", {NewItem("~O~pen", cmOpen, kbF3, "F3"),
//                                               NewLine(), NewItem("E~x~it", cmQuit, kbAltX, "Alt-X")}));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tv/view.h"

struct TMenu;

struct TMenuItem {
  std::string Name;      // empty with no submenu: a separator line
  uint16_t Command = 0;  // 0 for a submenu
  bool Disabled = false;
  uint16_t KeyCode = 0;  // a key that chooses the item from anywhere
  uint16_t HelpCtx = 0;
  std::string Param;     // shown at the right ("Alt-X")
  std::shared_ptr<TMenu> SubMenu;
  bool IsSeparator() const { return Name.empty() && !SubMenu; }
};

struct TMenu {
  std::vector<TMenuItem> Items;
};

TMenuItem NewItem(const std::string& name, uint16_t command, uint16_t keyCode = 0, const std::string& param = "",
                  uint16_t helpCtx = 0);
TMenuItem NewSubMenu(const std::string& name, std::vector<TMenuItem> items, uint16_t helpCtx = 0);
TMenuItem NewLine();

class TMenuBar : public TView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);
  explicit TMenuBar(TStream& s);
  uint16_t StreamType() const override { return stMenuBar; }
  void Store(TStream& s) const override;

  TMenu Menu;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  // Runs the menu from a bar item (opening its box when open); returns the chosen command or 0.
  uint16_t RunMenu(int index, bool open, bool byMouse);
  // The bar item at a column, or -1.
  int ItemAt(int x) const;
  int ItemX(int index) const;

  int Current = -1;  // highlighted bar item while the menu runs
};

class TMenuBox : public TView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuBar* bar);
  // The size a box needs for a menu.
  static TPoint SizeFor(const TMenu& menu);

  TMenu* Menu;
  TMenuBar* Bar;
  int Current = -1;

  void Draw() override;
  const TPalette& GetPalette() const override;

  // boStay: the choice keeps this box open (a submenu was left, or the item is disabled).
  enum TOutcome { boCommand, boLeft, boRight, boClose, boBarItem, boStay };
  struct TResult {
    TOutcome Outcome = boClose;
    uint16_t Command = 0;
    int BarItem = -1;
  };
  TResult Run(bool byMouse);

 private:
  int ItemAtRow(int y) const;
  void MoveCurrent(int step);
  TResult Choose();
};

// Writes and reads a menu tree (the stream form of the menu bar).
void StoreMenu(TStream& s, const TMenu& menu);
TMenu LoadMenu(TStream& s, int depth = 0);
