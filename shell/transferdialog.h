// The logbook program's transfer dialog: it waits for the dive computer's memory, shows the
// progress, and can be cancelled. In interrupt mode the download advances on every event the
// dialog sees; in the alternative transfer mode (/A) the first idle event runs the whole
// download at once, and any key cancels it.
#pragma once

#include <string>

#include "link/transfer.h"
#include "platform/tv/window.h"

class TTransferDialog : public TDialog {
 public:
  // Builds the dialog and opens the link; OpenError tells why the port cannot be used.
  explicit TTransferDialog(bool polled);
  ~TTransferDialog() override;

  std::string OpenError;

  void HandleEvent(TEvent& event) override;
  void Draw() override;

 private:
  TTransfer Transfer;
  bool Polled;
  bool PolledDone = false;
  int Progress = -1;  // the bar's last column
};
