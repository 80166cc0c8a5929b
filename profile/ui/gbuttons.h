// The widgets of graphics screens: a panel with a list of child widgets that passes events down
// the list, and a push button that turns a click or its hot key into a command event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/panel.h"
#include "platform/tv/event.h"

class TGraphicsMouse;

class TGroupPanel : public TPanel {
 public:
  // The first child; in a list of buttons, the next button.
  std::unique_ptr<TGroupPanel> Child;

  virtual void HandleEvent(TEvent& event) {
    if (Child) Child->HandleEvent(event);
  }
  // Draws the widget itself; a plain group panel draws nothing.
  virtual void DrawWidget() {}
};

class TGraphButton : public TGroupPanel {
 public:
  TGraphButton(TGraphics& graphics, int x, int y, const std::string& label, uint16_t command);

  bool Disabled = false;
  int16_t OriginX = 0, OriginY = 0;
  std::string Label;  // may mark letters with "~"
  uint16_t Command = 0;
  uint8_t HotKey = 1;  // the upper-cased letter after the first "~", or 1 without one

  void HandleEvent(TEvent& event) override;
  void DrawWidget() override;
};

// The box is (x, y)-(x + 8 n + 12, y + 18), n the label's length without "~".
std::unique_ptr<TGraphButton> NewGraphButton(TGraphics& graphics, int x, int y, const std::string& label,
                                             uint16_t command);
// Puts the widget at the head of the panel's child list and draws it.
TGroupPanel* InsertWidget(TGroupPanel& panel, std::unique_ptr<TGroupPanel> widget);
// Find the button with the command in the list from first and redraw it, the mouse pointer
// hidden; nothing happens when none has it.
void DisableButton(TGraphicsMouse& mouse, TGroupPanel* first, uint16_t command);
void EnableButton(TGraphicsMouse& mouse, TGroupPanel* first, uint16_t command);
// The label without its "~" marks.
std::string PlainLabel(const std::string& label);
