/*
 * Fits the shared transfer dialog with this program's texts and cancel button: `read` chooses
 * title and prompt, `polled` whether a waiting text follows the prompt.
 */
#include "qc/transferdialog.h"

#include "language/langstrings.h"
#include "platform/tv/button.h"
#include "platform/tv/drawbuf.h"
#include "platform/tv/statictext.h"
#include "resources/lang/qc/texts.h"

TQcTransferDialog::TQcTransferDialog(TLink& link, bool read, bool polled, std::function<uint16_t()> verified)
    : TTransferDialog(link, StripTilde(GetStr(read ? StrReadButton : StrWriteButton)), polled, std::move(verified),
                      3) {
  std::string prompt = GetStr(read ? StrReadPrompt : StrWritePrompt);
  auto* text =
      Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 8), polled ? prompt : prompt + GetStr(StrTransferWaiting)));
  // The base class gets the view and its next wording, which repeats the prompt and changes only
  // the end.
  if (!polled) SetWaitingText(text, prompt + GetStr(StrQcReceiving));
  Insert(std::make_unique<TButton>(TRect(15, 9, 26, 11), GetStr(StrTransferCancel), cmCancel, bfDefault));
  LineLostText = GetStr(StrLineLost);
}
