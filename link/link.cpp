/*
 * Drains the serial port into the download receiver on each interrupt, and unhooks the handler
 * when the link goes.
 */
#include "link/link.h"

#include "link/receiver.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/uart.h"

TLink::~TLink() {
  // A vector that another handler has taken over since is left alone.
  if (State.HandlerInstalled && GetIntVec(State.Vector) == this) SetIntVec(State.Vector, State.SavedVector);
}

void TLink::Interrupt() {
  for (;;) {
    State.LastStatus = In(State.StatusPort);
    if (!(State.LastStatus & LsrDataReady)) break;
    State.LastByte = ReverseBits(In(State.DataPort));
    DownloadReceiverStep(*this, State.LastByte);
  }
  // IRQ 8 to 15 come through the slave controller, so both controllers need the end of interrupt.
  if (State.InstalledIrq >= 8) Out(SlaveCommand, PicEndOfInterrupt);
  Out(PicCommand, PicEndOfInterrupt);
}
