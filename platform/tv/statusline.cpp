#include "platform/tv/statusline.h"

#include "platform/rtl/boxchars.h"
#include "platform/tv/group.h"

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs) : TView(bounds), Defs(std::move(defs)) {
  // Keys reach the line before the focused view, so its shortcuts take precedence there.
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TStatusLine::TStatusLine(TStream& s) : TView(s) {
  int defs = s.ReadU16();
  // Both loops stop at the first failed read and at 256 entries, so a damaged count cannot keep
  // them running.
  for (int d = 0; d < defs && s.Ok() && d < 256; ++d) {
    TStatusDef def;
    def.Min = s.ReadU16();
    def.Max = s.ReadU16();
    int items = s.ReadU16();
    for (int i = 0; i < items && s.Ok() && i < 256; ++i) {
      TStatusItem item;
      item.Text = s.ReadStr();
      item.KeyCode = s.ReadU16();
      item.Command = s.ReadU16();
      def.Items.push_back(item);
    }
    Defs.push_back(std::move(def));
  }
}

void TStatusLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU16(static_cast<uint16_t>(Defs.size()));
  for (const TStatusDef& def : Defs) {
    s.WriteU16(def.Min);
    s.WriteU16(def.Max);
    s.WriteU16(static_cast<uint16_t>(def.Items.size()));
    for (const TStatusItem& item : def.Items) {
      s.WriteStr(item.Text);
      s.WriteU16(item.KeyCode);
      s.WriteU16(item.Command);
    }
  }
}

const TPalette& TStatusLine::GetPalette() const {
  static const TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

const TStatusDef* TStatusLine::CurrentDef() const {
  for (const TStatusDef& def : Defs)
    if (Context >= def.Min && Context <= def.Max) return &def;
  return nullptr;
}

void TStatusLine::Draw() {
  TDrawBuffer b;
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           selectedDisabled = GetColor(0x0505);
  b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.X);
  if (!Message.empty()) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(selected), Size.X);
    b.MoveStr(1, Message, static_cast<uint8_t>(selected), Size.X - 2);
    WriteLine(0, 0, Size.X, 1, b);
    return;
  }
  int x = 0;
  if (const TStatusDef* def = CurrentDef()) {
    for (const TStatusItem& item : def->Items) {
      if (item.Text.empty()) continue;
      int width = CStrLen(item.Text);
      if (x + width + 2 > Size.X) break;
      bool enabled = CommandEnabled(item.Command);
      uint16_t color = &item == Pressed ? (enabled ? selected : selectedDisabled) : (enabled ? normal : disabled);
      b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
      b.MoveCStr(x + 1, item.Text, color);
      b.MoveChar(x + width + 1, ' ', static_cast<uint8_t>(color), 1);
      x += width + 2;
    }
  }
  std::string hint = Hint(Context);
  if (!hint.empty() && x + 2 < Size.X) {
    b.MoveChar(x, BoxVertical, static_cast<uint8_t>(normal), 1);
    b.MoveStr(x + 2, hint, static_cast<uint8_t>(normal), Size.X - x - 2);
  }
  WriteLine(0, 0, Size.X, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(int x) const {
  const TStatusDef* def = CurrentDef();
  if (!def) return nullptr;
  int left = 0;
  for (const TStatusItem& item : def->Items) {
    // Items without text take no columns in Draw, so they are skipped here too; the widths must
    // add up as they do there for a click to find the right item.
    if (item.Text.empty()) continue;
    int width = CStrLen(item.Text) + 2;
    if (x >= left && x < left + width) return &item;
    left += width;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      if (!Message.empty()) {
        // The first click only takes the message away, so that no item is pressed unseen.
        SetMessage("");
        ClearEvent(event);
        break;
      }
      // Follow the mouse until it is released over an item.
      const TStatusItem* item = nullptr;
      TEvent e = event;
      do {
        TPoint p = MakeLocal(e.Where);
        item = MouseInView(e.Where) ? ItemAt(p.X) : nullptr;
        if (item != Pressed) {
          Pressed = item;
          DrawView();
        }
        GetEvent(e);
      } while (e.What != evMouseUp && e.What != evNothing);
      Pressed = nullptr;
      DrawView();
      if (item && CommandEnabled(item->Command)) {
        event.What = evCommand;
        event.Command = item->Command;
        event.InfoPtr = nullptr;
        PutEvent(event);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (!Message.empty()) SetMessage("");
      if (const TStatusDef* def = CurrentDef())
        for (const TStatusItem& item : def->Items)
          if (item.KeyCode != 0 && event.KeyCode == item.KeyCode) {
            bool enabled = CommandEnabled(item.Command);
            event.What = evCommand;
            event.Command = enabled ? item.Command : static_cast<uint16_t>(cmCommandRefused);
            event.InfoPtr = nullptr;
            event.InfoInt = enabled ? 0 : item.Command;
            return;
          }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::SetMessage(const std::string& text) {
  Message = text;
  DrawView();
}

void TStatusLine::Update() {
  TView* top = TopView();
  // Without a top view the context falls back to hcNoContext.
  uint16_t h = top ? top->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
  if (h != Context) {
    Context = h;
    DrawView();
  }
}
