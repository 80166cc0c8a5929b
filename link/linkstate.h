// The link's state, shared by the receive interrupt handler and the foreground (a TLink holds
// it), and the tables of the serial ports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pc/intvec.h"

// The two programs drive the same link with small differences (base address reload, receiver,
// time-out flag clearing, wake-up); each sets its own at start-up.
enum class TLinkProgram { Qd, Qc };

// What the link needs of a COM port: its UART, its IRQ line and vector, and that line's bit in
// the interrupt controller's mask.
struct TComPortEntry {
  uint16_t Base;
  uint8_t Irq;
  uint8_t Vector;
  uint8_t MaskAnd;  // clears the IRQ's bit: enable
  uint8_t MaskOr;   // sets it: disable
};

extern const std::array<TComPortEntry, 4> PortTable;
// The entry of a configured port number (only its low two bits count: COM1..COM4).
inline const TComPortEntry& ComPortEntry(int port) { return PortTable[static_cast<size_t>(port & 3)]; }
// IRQ 0..7 on vectors 0x08..0x0F, IRQ 8..15 on 0x70..0x77.
extern const std::array<uint8_t, 16> IrqVectorTable;
// The 4-bit values with their bit order reversed.
extern const std::array<uint8_t, 16> NibbleReverse;

// Maps bit i to bit 7 - i: the computer sends every byte in the opposite bit order.
constexpr uint8_t ReverseBits(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r = static_cast<uint8_t>(r | (0x80 >> i));
  return r;
}

// Where the download receiver is. qd's receiver takes both kinds of image: a kind-0xC6 header
// leads through the handshake (AnswerDue to EchoSeen), whose steps the foreground takes; qc's
// knows kind 0xAA only and goes from HeaderZero straight to Data. The states live only in the
// link: no file or record holds them.
enum class TReceiverState : uint8_t {
  Header,      // waiting for the header byte
  HeaderZero,  // waiting for the 0x00 after it
  AnswerDue,   // kind 0xC6: the foreground answers 0xAA at 4800 baud
  AnswerSent,  // waiting for the answer's echo
  EchoSeen,    // the foreground goes back to 19200 baud
  Data,        // image bytes
};

struct TLinkState {
  TLinkProgram Program = TLinkProgram::Qd;
  int Port = 1;  // configured port 0..3 (COM1..COM4); COM2 until the settings say otherwise

  uint16_t Base = 0, DataPort = 0, StatusPort = 0;
  uint8_t LastStatus = 0;  // line status read by the handler
  uint8_t LastByte = 0;    // last received byte, bit-reversed
  uint8_t Vector = 0;      // installed vector
  TInterruptHandler* SavedVector = nullptr;
  uint8_t InstalledIrq = 0;  // the line OpenLink unmasked
  bool HandlerInstalled = false;

  bool IrqOverride = false;  // /Q: with a valid number
  uint8_t IrqNumber = 0;     // that number modulo 16
  bool AltTransfer = false;  // /A: polled download
  bool TimeoutFlag = false;
  int32_t ClockNow = 0;  // centiseconds since midnight

  // The download receiver.
  TReceiverState Receiver = TReceiverState::Header;
  uint16_t Index = 0;
  uint16_t Sum = 0;
  bool LineError = false;
  bool LengthError = false;  // a kind-0xC6 length the image cannot hold
  uint8_t Kind = 0;
  uint8_t MarkerCount = 0;
  bool Complete = false;
  uint8_t Answer = 0xAA;
};
