/*
 * Builds the download dialog on the shared transfer dialog, adding a waiting text only when the
 * transfer is not polled.
 */
#include "qd/transferdialog.h"

#include "language/langstrings.h"
#include "platform/tv/button.h"
#include "platform/tv/statictext.h"
#include "resources/lang/qd/texts.h"

TDownloadDialog::TDownloadDialog(TLink& link, bool polled)
    : TTransferDialog(link, GetStr(StrDownloadTitle), polled, nullptr, 2) {
  Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 4), GetStr(StrDownloadPrompt)));
  if (!polled)
    SetWaitingText(Insert(std::make_unique<TStaticText>(TRect(1, 4, 39, 10), GetStr(StrDownloadWaiting))),
                   GetStr(StrReceiving));
  // Row 9 also belongs to the waiting text, which spans rows 4 to 9, so the button goes in after
  // it.
  Insert(std::make_unique<TButton>(TRect(15, 9, 26, 11), GetStr(StrCancel), cmCancel, bfDefault));
  LineLostText = GetStr(StrLineLost);
}
