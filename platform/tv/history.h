// History lists: texts entered in input lines, kept per history number (most recent first).
// THistory is the small button beside an input line ("↓"): the Down key in the line or a click
// opens the list; the chosen text goes into the line. The line's text is recorded when a button
// of the dialog is pressed (cmRecordHistory) and when the line loses the focus.
#pragma once

#include <string>

#include "platform/tv/inputline.h"
#include "platform/tv/view.h"

void HistoryAdd(uint8_t id, const std::string& text);
int HistoryCount(uint8_t id);
std::string HistoryStr(uint8_t id, int index);
void ClearHistory();

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);
  explicit THistory(TStream& s);
  uint16_t StreamType() const override { return stHistory; }
  void Store(TStream& s) const override;

  TInputLine* Link;
  uint8_t HistoryId;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  // Shows the list; returns the chosen text or nullopt-like empty with false.
  bool Choose(std::string& chosen);
};
