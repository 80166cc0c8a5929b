// The memory download as an operation that a transfer dialog drives: open, then in interrupt
// mode one Step per event (the 0xC6 handshake's foreground part, progress, completion), or in
// alternative transfer mode one blocking RunPolled. The dialog shows the texts; this code returns
// result codes and string numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "link/link.h"

// Results of the transfer dialog.
constexpr uint16_t TransferFailed = 2, TransferDone = 10, TransferCancelled = 11, QcTransferFailed = 110;
// The line hung up during the transfer (see LineLost); the dialog stays open to say so.
constexpr uint16_t TransferLineLost = 12;

struct TTransferHooks {
  // Alternative transfer mode: the header has arrived and interrupts go off; the program shows
  // its three triangles (row 12, column 38) since the screen cannot redraw until the end.
  std::function<void()> HeaderSeen;
  // Empties the keyboard buffer (before the polled download and after its abort).
  std::function<void()> FlushKeyboard;
  // qc: runs when an image has been received and verified, and gives the result (its read and
  // write hooks). Without it the completion is qd's: the marker correction when needed, then 10.
  std::function<uint16_t()> Verified;
  // Alternative transfer mode: the keyboard's test, true while a key is waiting. The polled
  // download connects it to the interrupt controller's keyboard line for its run and tests it
  // there; without it no key ends the download.
  std::function<bool()> KeyPending;
};

class TTransfer {
 public:
  // The transfer into this link's image.
  explicit TTransfer(TLink& link, TTransferHooks hooks = {});

  // OpenLink. "" or the message why the port's host device cannot be used.
  std::string Open();
  // Interrupt mode, on every event: 0 while running, else the result.
  uint16_t Step();
  // Interrupt mode: the column (4..35) of the progress bar's block, -1 before the first byte.
  int ProgressColumn() const;
  // Alternative transfer mode: the whole download; a key request pending ends it with 11.
  uint16_t RunPolled();
  // CloseLink; harmless when repeated.
  void Close();

  bool Done() const { return DoneFlag; }
  // After TransferLineLost: the port and device that hung up.
  const std::string& LineLost() const { return LostLine; }
  uint16_t Result() const { return ResultCode; }

 private:
  uint16_t Complete(bool verified);
  uint16_t Abort();
  // Cancelled, or TransferLineLost when the line hung up.
  uint16_t Stopped();
  // What ends the polled download besides its end: a key, a line that hung up, or a
  // termination signal (the event loop then ends the program).
  bool PolledStop() const;

  TLink* Link;  // never null; a pointer so that a transfer can be replaced by another
  TTransferHooks Hooks;
  bool DoneFlag = false;
  uint16_t ResultCode = 0;
  std::string LostLine;
};
