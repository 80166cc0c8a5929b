// The logbook program's download dialog: the transfer dialog with qd's texts.
#pragma once

#include "link/ui/transferdialog.h"

// The language text shown instead of the waiting text once the data arrives.
constexpr int StrReceiving = 350;

class TDownloadDialog : public TTransferDialog {
 public:
  explicit TDownloadDialog(bool polled);
};
