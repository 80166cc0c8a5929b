// The settings program's transfer dialog: it waits for the computer's memory (kind 0xAA), shows
// the progress and can be cancelled. The verified image goes to the read or the write hook.
#pragma once

#include <functional>

#include "link/ui/transferdialog.h"

class TQcTransferDialog : public TTransferDialog {
 public:
  // Builds the read (StrReadButton, StrReadPrompt) or the write dialog (StrWriteButton,
  // StrWritePrompt) and opens the link; OpenError tells why the port cannot be used. `verified`
  // is the read or write hook.
  TQcTransferDialog(TLink& link, bool read, bool polled, std::function<uint16_t()> verified);
};
