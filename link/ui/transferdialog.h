// The dialog in which a program waits for the dive computer's memory: it shows the progress
// and can be cancelled. In interrupt mode the download advances on every event the dialog
// sees; in the alternative transfer mode (/A) the first idle event runs the whole download at
// once, and any key cancels it. The programs add their own texts and Cancel button. When the
// line hangs up (an adapter unplugged), the dialog says so in place of its texts and stays
// open until it is closed.
#pragma once

#include <functional>
#include <string>

#include "link/transfer.h"
#include "platform/tv/statictext.h"
#include "platform/tv/window.h"

class TTransferDialog : public TDialog {
 public:
  // Opens the link; OpenError tells why the port cannot be used. `verified` is qc's read or
  // write hook (empty for qd); the progress bar takes this colour index of the palette.
  TTransferDialog(TLink& link, const std::string& title, bool polled, std::function<uint16_t()> verified,
                  int barColor);
  ~TTransferDialog() override;

  std::string OpenError;

  void HandleEvent(TEvent& event) override;
  void Draw() override;
  void CloseLink() { Transfer.Close(); }
  // The text that asks the user to wait: it changes to `receiving` once the computer's data
  // arrives, so the dialog never says it waits while the bytes come in.
  void SetWaitingText(TStaticText* text, std::string receiving) {
    WaitingText = text;
    ReceivingText = std::move(receiving);
  }

 protected:
  // The program's text for a line that hung up; the port and device follow it.
  std::string LineLostText;

 private:
  void ShowLineLost();

  const bool Polled;
  TTransfer Transfer;
  const int BarColor;
  bool PolledDone = false;
  int Progress = -1;  // the bar's last column
  TStaticText* WaitingText = nullptr;
  std::string ReceivingText;
};
