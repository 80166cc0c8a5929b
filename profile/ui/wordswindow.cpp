#include "profile/ui/wordswindow.h"

#include "language/langstrings.h"
#include "logbook/ui/helpcontexts.h"
#include "platform/pc/display.h"
#include "platform/rtl/cp437.h"
#include "platform/tv/plaintextwindow.h"
#include "platform/tv/program.h"
#include "platform/tv/statusline.h"
#include "resources/lang/qd/texts.h"

void ShowProfileWords(const std::vector<std::string>& lines) {
  TDeskTop* desk = DeskTopOf();
  if (!desk) return;
  TPlainTextWindow window(desk->GetExtent(), GetStr(StrWordsTitle), lines);
  window.HelpCtx = hcProfileWords;
  window.Copy = [](const std::vector<std::string>& lines) {
    // Each character as the screen shows it: a control character of a dive's text (a line feed
    // too) is no control character on the clipboard.
    std::string utf8;
    for (size_t k = 0; k < lines.size(); ++k) utf8 += (k > 0 ? "\n" : "") + Cp437GlyphsToUtf8(lines[k]);
    const TClipboardCopy copy = CurrentDisplay().CopyToClipboard(utf8);
    const int told = copy == TClipboardCopy::Copied           ? StrWordsCopied
                     : copy == TClipboardCopy::SentToTerminal ? StrWordsCopySent
                                                              : StrWordsNoClipboard;
    if (Application && Application->StatusLineView) Application->StatusLineView->SetMessage(GetStr(told));
  };
  desk->ExecView(&window);
}
