// The history listing: a 66 x 16 window with both scroll bars and a terminal view that keeps
// the last 16384 bytes of the listing; Esc closes it.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/terminal.h"
#include "platform/tv/window.h"
#include "qc/history.h"

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const std::string& title);
  TTerminal* Text = nullptr;
  void HandleEvent(TEvent& event) override;
};

// The listing of a history file read from `fileName` for the model read last.
std::unique_ptr<THistoryWindow> MakeHistoryWindow(const THistory& history, const std::string& fileName, uint8_t model);
// The texts of the listing from the language file.
THistoryTexts LanguageHistoryTexts();
