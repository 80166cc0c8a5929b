// A host serial device behind a UART: a tty (built-in port, USB adapter) or a pseudo-terminal.
// The termios backend implements it; tests use fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TSerialFormat {
  unsigned Baud = 9600;
  int DataBits = 8;     // 5..8
  int StopBits = 1;     // 1 or 2
  char Parity = 'N';    // 'N', 'O', 'E'
  bool operator==(const TSerialFormat&) const = default;
};

// Line status bits of a received byte, as the UART reports them.
constexpr uint8_t LsrOverrun = 0x02, LsrParityError = 0x04, LsrFramingError = 0x08, LsrBreak = 0x10;

struct TReceivedByte {
  uint8_t Value = 0;
  uint8_t Errors = 0;  // LsrParityError, LsrFramingError, LsrBreak
};

class TSerialDevice {
 public:
  virtual ~TSerialDevice() = default;
  // Readable when bytes have arrived (a wait source); -1 for a device that has none.
  virtual int Fd() const = 0;
  // False when the host cannot set the format (the UART keeps its registers anyway).
  virtual bool SetFormat(const TSerialFormat& format) = 0;
  virtual void SetModemLines(bool dtr, bool rts) = 0;
  virtual void SetBreak(bool on) = 0;
  // Modem status register bits 4..7 (CTS, DSR, RI, DCD); 0 where the host has no modem lines.
  virtual uint8_t ModemStatus() = 0;
  // Sends one byte; a line nobody drains loses it, as a real line does.
  virtual void Write(uint8_t value) = 0;
  // Appends what has arrived, without waiting.
  virtual void Read(std::vector<TReceivedByte>& received) = 0;
  // True once the far end has hung up (an adapter unplugged, a pty's master closed): the device
  // then stays readable for ever and must leave the wait.
  virtual bool HungUp() const { return false; }
};

// Opens a host serial device raw. On failure returns nullptr and a message naming the device
// and the reason (missing, busy, permission, not a serial device).
std::unique_ptr<TSerialDevice> OpenSerialDevice(const std::string& path, std::string& error);
