/*
 * Implements the push buttons of graphics screens and the list that holds them. Each widget owns
 * the next through Child, so an event travels down the chain and a button that is hit replaces it
 * with its command. Disabling and enabling look a button up by that command and redraw it with the
 * mouse pointer hidden, so that the pointer does not get mixed into the drawing.
 */
#include "profile/ui/gbuttons.h"

#include "language/datefmt.h"
#include "profile/ui/gmouse.h"

std::string PlainLabel(const std::string& label) {
  std::string plain;
  for (char c : label)
    if (c != '~') plain += c;
  return plain;
}

// The "~" marks take no room: "~O~K" counts two characters, so its box reaches from x to x + 28,
// and its hot key is "O".
TGraphButton::TGraphButton(TGraphics& graphics, int x, int y, const std::string& label, uint16_t command)
    : OriginX(static_cast<int16_t>(x)), OriginY(static_cast<int16_t>(y)), Label(label), Command(command) {
  int n = static_cast<int>(PlainLabel(label).size());
  Init(graphics, x, y, x + 8 * n + 12, y + 18);
  size_t tilde = label.find('~');
  if (tilde != std::string::npos && tilde + 1 < label.size())
    HotKey = NationalUpper(static_cast<uint8_t>(label[tilde + 1]));
}

void TGraphButton::HandleEvent(TEvent& event) {
  // The rest of the list first: the button inserted first sees the event first.
  TGroupPanel::HandleEvent(event);
  // Tested only after the event was passed on, so a disabled button does not cut off the rest of
  // the list. An event already turned into a command matches neither case below.
  if (Disabled) return;
  bool hit = false;
  if (event.What == evKeyDown) {
    hit = NationalUpper(event.CharCode()) == HotKey;
  } else if (event.What == evMouseUp || event.What == evMouseAuto) {
    hit = event.Where.X >= X1 && event.Where.X <= X2 && event.Where.Y >= Y1 && event.Where.Y <= Y2;
  }
  if (hit) {
    event = TEvent{};
    event.What = evCommand;
    event.Command = Command;
  }
}

// Each "~" switches between black and red and draws nothing; k counts only drawn characters, so
// the marks leave no gaps.
void TGraphButton::DrawWidget() {
  Draw();
  SetTextColor(Black);
  int k = 0;
  for (char c : Label) {
    if (c == '~') {
      SetTextColor(TextColor == 0 ? Red : Black);
      continue;
    }
    DrawChar(7 + 8 * k++, 6, static_cast<uint8_t>(c));
  }
}

std::unique_ptr<TGraphButton> NewGraphButton(TGraphics& graphics, int x, int y, const std::string& label,
                                             uint16_t command) {
  return std::make_unique<TGraphButton>(graphics, x, y, label, command);
}

// The old list must move into the new widget before the head is replaced, or it would be
// destroyed. The panel owns the widget; the returned pointer is only a view of it.
TGroupPanel* InsertWidget(TGroupPanel& panel, std::unique_ptr<TGroupPanel> widget) {
  widget->Child = std::move(panel.Child);
  panel.Child = std::move(widget);
  panel.Child->DrawWidget();
  return panel.Child.get();
}

namespace {

TGraphButton* FindButton(TGroupPanel* first, uint16_t command) {
  for (TGroupPanel* p = first; p; p = p->Child.get())
    if (auto* b = dynamic_cast<TGraphButton*>(p); b && b->Command == command) return b;
  return nullptr;
}

}  // namespace

// The label is redrawn in one grey, so the red hot key letter disappears until the button is
// enabled again.
void DisableButton(TGraphicsMouse& mouse, TGroupPanel* first, uint16_t command) {
  TGraphButton* b = FindButton(first, command);
  if (!b) return;
  b->SetTextColor(DarkGray);
  mouse.HidePointer();
  b->Text(7, 6, PlainLabel(b->Label));
  mouse.ShowPointer();
  b->Disabled = true;
}

void EnableButton(TGraphicsMouse& mouse, TGroupPanel* first, uint16_t command) {
  TGraphButton* b = FindButton(first, command);
  if (!b) return;
  b->SetTextColor(DarkGray);
  b->Disabled = false;
  mouse.HidePointer();
  b->DrawWidget();
  mouse.ShowPointer();
}
