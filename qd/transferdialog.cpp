#include "qd/transferdialog.h"

#include "logbook/langstrings.h"
#include "platform/tv/button.h"
#include "platform/tv/statictext.h"

TDownloadDialog::TDownloadDialog(bool polled) : TTransferDialog(GetStr(24), polled, nullptr, 2) {
  Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 4), GetStr(25)));
  if (!polled) SetWaitingText(Insert(std::make_unique<TStaticText>(TRect(1, 4, 39, 10), GetStr(26))), GetStr(StrReceiving));
  Insert(std::make_unique<TButton>(TRect(15, 9, 26, 11), GetStr(11), cmCancel, bfDefault));
}
