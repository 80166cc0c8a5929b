// The settings program's transfer dialog: it waits for the computer's memory (kind 0xAA), shows
// the progress and can be cancelled. The verified image goes to the read or the write hook.
#pragma once

#include <functional>
#include <string>

#include "link/transfer.h"
#include "platform/tv/window.h"

class TQcTransferDialog : public TDialog {
 public:
  // Builds the read (string 135, 150) or the write dialog (136, 151) and opens the link;
  // OpenError tells why the port cannot be used. `verified` is the read or write hook.
  TQcTransferDialog(bool read, bool polled, std::function<uint16_t()> verified);
  ~TQcTransferDialog() override;

  std::string OpenError;
  bool ReadDialog;

  void HandleEvent(TEvent& event) override;
  void Draw() override;
  void CloseLink() { Transfer.Close(); }

 private:
  TTransfer Transfer;
  bool Polled;
  bool PolledDone = false;
  int Progress = -1;
};

// A text with its '~' hot-key marks removed.
std::string WithoutTildes(const std::string& s);
