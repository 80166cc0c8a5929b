// The logbook program's download dialog: the transfer dialog with qd's texts.
#pragma once

#include "link/ui/transferdialog.h"

class TDownloadDialog : public TTransferDialog {
 public:
  TDownloadDialog(TLink& link, bool polled);
};
