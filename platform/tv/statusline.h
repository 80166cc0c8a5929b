// The status line: the bottom screen line with keys (texts like "~Alt-X~ Exit") that send
// commands. Sets of keys are chosen by the help context of the focused view (or of the
// application): the first TStatusDef whose Min..Max holds it. Items with an empty text are
// keys without a place on the line.
//
// A message (what a command did, or why a key did nothing) takes the whole line until the next
// key or click. A key whose item's command is disabled becomes cmCommandRefused.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/view.h"

struct TStatusItem {
  std::string Text;
  uint16_t KeyCode = 0;
  uint16_t Command = 0;
};

struct TStatusDef {
  uint16_t Min = 0, Max = 0xFFFF;
  std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);
  explicit TStatusLine(TStream& s);
  uint16_t StreamType() const override { return stStatusLine; }
  void Store(TStream& s) const override;

  std::vector<TStatusDef> Defs;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  // Follows the help context of the focused view; redraws when it changed.
  virtual void Update();
  virtual std::string Hint(uint16_t helpCtx) { (void)helpCtx; return {}; }
  // Shows the text in place of the keys until the next key or click ("": the keys again).
  void SetMessage(const std::string& text);
  const std::string& GetMessage() const { return Message; }

 private:
  const TStatusDef* CurrentDef() const;
  const TStatusItem* ItemAt(int x) const;
  uint16_t Context = 0;
  const TStatusItem* Pressed = nullptr;
  std::string Message;
};
