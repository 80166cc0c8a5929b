// The history listing: a window 16 lines high with both scroll bars and a terminal view that
// keeps the last 16384 bytes of the listing; Esc closes it. It is 66 columns wide, or as wide as
// the listing's lines when they need more (the oxygen column), so no column is cut.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/terminal.h"
#include "platform/tv/window.h"
#include "qc/history.h"

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const std::string& title, int lineWidth = 0);
  TTerminal* Text = nullptr;
  void HandleEvent(TEvent& event) override;
};

// The listing of a history file read from `fileName` for the model read last.
std::unique_ptr<THistoryWindow> MakeHistoryWindow(const TFormatSettings& format, const THistory& history,
                                                  const std::string& fileName, uint8_t model);
// The texts of the listing from the language file.
THistoryTexts LanguageHistoryTexts();
