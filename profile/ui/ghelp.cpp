/*
 * Shows a help text as a modal panel: it saves the screen area, draws the lines over it, waits for
 * a key or a button press and puts the area back.
 */
#include "profile/ui/ghelp.h"

#include <algorithm>
#include <vector>

#include "graphics/panel.h"
#include "platform/tv/drawbuf.h"

void ShowGraphicsHelp(TGraphics& graphics, TGraphicsMouse& mouse, const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  if (text.empty()) return;
  // Lines beyond the limit are dropped.
  lines.resize(std::min<size_t>(lines.size(), GraphicsHelpLines));
  // Centred at the top, over what the screen shows; what it covers comes back when it closes.
  const int width = GraphicsHelpColumns * 8 + 16, height = static_cast<int>(lines.size()) * 10 + 12;
  // On a screen 640 pixels wide the panel is 74 * 8 + 16 = 608 wide and reaches from x = 16 to
  // 623.
  const int x1 = (graphics.GetMaxX() + 1 - width) / 2, y1 = 8, x2 = x1 + width - 1, y2 = y1 + height - 1;
  // Hidden before the area is saved, or the pointer would be restored as part of the picture.
  mouse.HidePointer();
  std::vector<uint8_t> under;
  graphics.GetImage(x1, y1, x2, y2, under);
  TPanel panel;
  panel.Init(graphics, x1, y1, x2, y2);
  panel.Draw();
  for (size_t i = 0; i < lines.size(); ++i) {
    int x = 8;
    bool key = false;
    for (char c : lines[i]) {
      if (c == '~') {
        key = !key;
        continue;
      }
      panel.SetTextColor(key ? Red : Black);
      panel.DrawChar(x, 6 + 10 * static_cast<int>(i), static_cast<uint8_t>(c));
      x += 8;
    }
  }
  mouse.ShowPointer();
  for (;;) {
    TEvent event;
    mouse.GetEvent(event);
    if (mouse.QuitRequested() || (event.What & (evKeyDown | evMouseDown))) break;
    // Ends the wait when no input can come any more, which would otherwise loop for ever.
    if (event.What == evNothing && !mouse.WaitInput()) break;
  }
  mouse.HidePointer();
  graphics.PutImage(x1, y1, under.data(), under.size(), CopyPut);
  mouse.ShowPointer();
}
