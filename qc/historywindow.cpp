/*
 * Shows a settings history as text in a scrolling window. The header is made first, because its
 * length sets the window's width; header and record lines are then joined and written to the
 * terminal view in one piece.
 */
#include "qc/historywindow.h"

#include <algorithm>

#include "language/langstrings.h"
#include "platform/pc/keys.h"
#include "platform/tv/drawbuf.h"
#include "qc/language.h"
#include "resources/lang/qc/texts.h"

namespace {
constexpr size_t HistoryTextSize = 16384;
}

// The 2 added columns are the frame's. A header of 70 characters gives 72 columns, and the default
// of 0 gives the least width, 66.
THistoryWindow::THistoryWindow(const std::string& title, int lineWidth)
    : TWindow(TRect(0, 0, std::clamp(lineWidth + 2, 66, 80), 16), title, wnNoNumber) {
  Options |= ofCentered;
  HelpCtx = hcQcHistory;
  TScrollBar* h = StandardScrollBar(false);
  TScrollBar* v = StandardScrollBar(true);
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Text = Insert(std::make_unique<TTerminal>(r, h, v, HistoryTextSize));
}

void THistoryWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    // Cleared before the window closes, so that no other view acts on the same Esc.
    ClearEvent(event);
    Close();
  }
}

// The order must be that of the fields of THistoryTexts.
THistoryTexts LanguageHistoryTexts() {
  return {GetStr(StrMetric), GetStr(StrImperial),        GetStr(StrOn),
          GetStr(StrOff),    GetStr(StrHistoryHeadings), GetStr(StrHistoryHeadingsNoAdjust)};
}

std::unique_ptr<THistoryWindow> MakeHistoryWindow(const TFormatSettings& format, const THistory& history,
                                                  const std::string& fileName, uint8_t model) {
  static const char hex[] = "0123456789ABCDEF";
  // The model's high four bits pick the digit: 0A1B2C.HST and model 0xF2 give 0A1B2C-F.
  std::string title = StripTilde(GetStr(StrHistoryButton)) + " " + fileName.substr(0, 6) + "-" + hex[model >> 4];
  THistoryTexts texts = LanguageHistoryTexts();
  std::string header = HistoryHeader(model, texts);
  auto window = std::make_unique<THistoryWindow>(title, static_cast<int>(header.size()));
  std::string text = header + "\n";
  for (const TComputerSettings& r : history.Records) text += HistoryLine(format, r, model, texts) + "\n";
  window->Text->Write(text);
  return window;
}
