// The UART driver of the link: line speed, bytes in and out, opening and closing the link with
// its receive interrupt handler (the link itself, see link.h).
#pragma once

#include <cstdint>
#include <string>

#include "link/link.h"

// Divisor latch, line format 8N1, interrupt enable off, one discarded read. 4800 and 19200 set
// the divisor; any other rate leaves it. In qc the base address is first reloaded from the port
// table, so that a newly chosen port takes effect.
void SetBaud(TLink& link, uint16_t rate);
bool TransmitterReady(const TLink& link);
bool DataReady(const TLink& link);
// Writes b unless the time-out flag is set.
void SendByte(const TLink& link, uint8_t b);
// The receive buffer, without testing data ready.
uint8_t ReadByte(const TLink& link);

// Tells the link which program drives it, the configured port (0..3 = COM1..COM4; only the low
// two bits count) and the command line's polled transfer (/A) and interrupt line (/Q:n). Each
// program calls it at start-up and again before a transfer, since the settings may have changed.
void SetUpLink(TLink& link, TLinkProgram program, int port, bool altTransfer, bool irqOverride, unsigned irqNumber);

// Start-up: data terminal ready and OUT2 on the configured port (never switched off again).
void SwitchOnModemControl(TLink& link);

// Resets the receiver, sets 19200 baud and modem control, and (unless /A) installs the link as
// the receive handler on the port's vector, enables the receive interrupt and unmasks the IRQ.
// Returns "" or the message why the port's host device cannot be used; the registers are set
// either way.
std::string OpenLink(TLink& link);
// "" while the line works; once the port's host device has hung up (an adapter unplugged), the
// port and its device, "COM2 (/dev/ttyUSB0)".
std::string LinkHangUp(const TLink& link);
// Interrupt off, IRQ masked again, old vector back. Harmless when repeated; nothing with /A.
void CloseLink(TLink& link);
