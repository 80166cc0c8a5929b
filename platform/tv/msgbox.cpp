#include "platform/tv/msgbox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "platform/tv/window.h"

namespace {
TMessageBoxTexts& Texts() {
  static TMessageBoxTexts texts;
  return texts;
}
constexpr int BoxWidth = 40, BoxHeight = 9;
// What the box takes around its text: columns 0..2 and the last two, the rows above it and the
// three below (buttons and frame).
constexpr TPoint TextMargins{5, 5};
}  // namespace

void SetMessageBoxTexts(const TMessageBoxTexts& texts) { Texts() = texts; }

uint16_t MessageBox(const std::string& text, uint16_t options) {
  TPoint area{TextScreen().Width(), ScreenHeight};
  TPoint offset{0, 0};
  if (!(options & mfInsertInApp) && DeskTopOf()) {
    area = DeskTopOf()->Size;
  }
  // A text longer than the box's rows (a reason that names a long path) makes the box taller
  // instead of going on under the buttons, as far as the area holds it.
  const int rows = static_cast<int>(WrapText(text, BoxWidth - TextMargins.X).size());
  const int height = std::max(BoxHeight, std::min(rows + TextMargins.Y, area.Y));
  int x = (area.X - BoxWidth) / 2 + offset.X, y = (area.Y - height) / 2 + offset.Y;
  return MessageBoxRect(TRect(x, y, x + BoxWidth, y + height), text, options);
}

uint16_t MessageBoxRect(const TRect& bounds, const std::string& text, uint16_t options) {
  const TMessageBoxTexts& t = Texts();
  auto dialog = std::make_unique<TDialog>(bounds, t.Titles[options & 3]);
  TPoint size = dialog->Size;
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, size.X - 2, size.Y - 3), text));
  struct TChoice {
    uint16_t Flag;
    const std::string* Label;
    uint16_t Command;
  };
  const TChoice choices[] = {{mfYesButton, &t.Yes, cmYes},
                             {mfNoButton, &t.No, cmNo},
                             {mfOKButton, &t.OK, cmOK},
                             {mfCancelButton, &t.Cancel, cmCancel}};
  std::vector<const TChoice*> wanted;
  for (const TChoice& c : choices)
    if (options & c.Flag) wanted.push_back(&c);
  int total = static_cast<int>(wanted.size()) * 11 + std::max(0, static_cast<int>(wanted.size()) - 1) * 2;
  int x = (size.X - total) / 2;
  int top = size.Y - 3;
  const uint16_t defaultFlag = (options & mfDefaultNo) && (options & mfNoButton) ? uint16_t{mfNoButton} : wanted.front()->Flag;
  TButton* defaultButton = nullptr;
  for (const TChoice* c : wanted) {
    bool isDefault = c->Flag == defaultFlag;
    TButton* button = dialog->Insert(std::make_unique<TButton>(TRect(x, top, x + 11, top + 2), *c->Label,
                                                               c->Command, isDefault ? bfDefault : bfNormal));
    if (isDefault) defaultButton = button;
    x += 13;
  }
  if (defaultButton) defaultButton->Select();

  if (!Application) return cmCancel;
  TGroup* host = (options & mfInsertInApp) || !DeskTopOf() ? static_cast<TGroup*>(Application)
                                                             : static_cast<TGroup*>(DeskTopOf());
  if (host == Application) {
    // Bounds are screen positions; the desktop's are below the menu bar.
  } else {
    dialog->Origin.Y = std::max(0, dialog->Origin.Y);
  }
  uint16_t result = host->ExecView(dialog.get());
  switch (result) {
    case cmYes: case cmNo: case cmOK: case cmCancel: return result;
    default: return cmCancel;
  }
}
