// One program's link to the dive computer: the state that the receive interrupt handler and the
// foreground share, and the memory image that a download fills. Each program creates its link
// and hands it to what drives it (transfer, commands, dialogs); the receive handler reaches it
// through its interrupt vector, on which OpenLink installs the link itself.
#pragma once

#include "link/linkstate.h"
#include "link/memimage.h"
#include "platform/pc/intvec.h"

class TLink : public TInterruptHandler {
 public:
  TLink() = default;
  // A link that goes while its handler is installed sets the saved vector back.
  ~TLink();
  TLink(const TLink&) = delete;
  TLink& operator=(const TLink&) = delete;

  TLinkState State;
  // Overwritten by each download.
  TMemoryImage Image;

  // The receive interrupt handler: takes every ready byte, bit-reversed, into the receiver.
  void Interrupt() override;
};
