// The 8250 UARTs of COM1..COM4, played by register over host serial devices.
//
// The registers are the offsets below from the base address. Divisor and line control become
// the device's speed and format, modem control its DTR and RTS, the transmit register a write;
// received bytes wait in a queue (the host delivers them in bursts) and the line status reports
// data ready and the errors that the host marked. While the program neither looks at the port
// nor has the receive interrupt on, a real 8250 keeps only the newest byte: so does the queue,
// and bytes that came while the link was closed do not wait for the next command session. Values the host cannot
// express stay in the registers, so reading them back gives what a UART would.
//
// Each UART raises its IRQ line (COM1/COM3: 4, COM2/COM4: 3) while its receive interrupt is
// enabled, OUT2 is on and bytes are waiting; the interrupt controller delivers it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/pc/devicetable.h"
#include "platform/pc/serial_device.h"

// Register offsets from a UART's base address.
enum : int {
  UartData = 0,          // receive buffer / transmit holding; divisor latch low while the latch is open
  UartIntEnable = 1,     // interrupt enable; divisor latch high while the latch is open
  UartIntId = 2,         // interrupt identification
  UartLineControl = 3,
  UartModemControl = 4,
  UartLineStatus = 5,
  UartModemStatus = 6,
  UartScratch = 7,
};
// Bits of those registers (the line status's error bits are in serial_device.h).
constexpr uint8_t IerReceive = 0x01, IerTransmit = 0x02, IerLineStatus = 0x04;
constexpr uint8_t LcrDlab = 0x80, LcrBreak = 0x40, Lcr8N1 = 0x03;
constexpr uint8_t McrDtr = 0x01, McrRts = 0x02, McrOut2 = 0x08;
constexpr uint8_t LsrDataReady = 0x01, LsrTransmitterEmpty = 0x20, LsrTransmitterIdle = 0x40;

class TUart {
 public:
  TUart(int index, uint16_t base, int irqLine);
  ~TUart();

  int Index() const { return IndexValue; }
  uint16_t Base() const { return BaseValue; }
  int IrqLine() const { return IrqLineValue; }
  // The line the card is jumpered to (COM1/COM3: 4, COM2/COM4: 3 unless changed).
  void SetIrqLine(int line) { IrqLineValue = line & 15; }

  uint8_t Read(int offset);
  void Write(int offset, uint8_t value);

  // Opens the host device of the device table if it is not open; "" or the message why not.
  // A failed open is tried again at the next call.
  std::string Open();
  // The message of the last failed open, "" while the device is open or untried.
  const std::string& DeviceError() const { return Error; }
  bool IsOpen() const { return Device != nullptr; }
  // True once the open host device has hung up (an adapter unplugged): nothing more arrives.
  bool HungUp() const { return Device && Device->HungUp(); }
  // Closes the host device (the registers keep their values).
  void Close();
  // Power-on register values, queue emptied.
  void Reset();
  // Puts a device behind this UART (tests); nullptr closes.
  void Attach(std::unique_ptr<TSerialDevice> device);

  // Takes in what the device has received and lets the interrupt controller deliver.
  void Service();
  bool RequestsInterrupt() const;
  // The line format that the registers describe.
  TSerialFormat Format() const;
  // How long the port may go unread before arriving bytes overrun one another (tests shorten it).
  std::chrono::milliseconds UnattendedAfter{1000};

 private:
  void EnsureOpen();
  void Receive();
  void ApplyFormat();
  void ApplyModemLines();

  int IndexValue;
  uint16_t BaseValue;
  int IrqLineValue;
  std::unique_ptr<TSerialDevice> Device;
  int WaitSourceId = 0;
  bool Tried = false;
  std::string Error;

  std::deque<TReceivedByte> Queue;
  std::chrono::steady_clock::time_point LastLooked;  // the program's last access to the port
  uint8_t Rbr = 0, Ier = 0, Lcr = 0x03, Mcr = 0, Scr = 0;
  uint16_t Divisor = 12;  // 9600 baud until the program sets its speed
  bool Overrun = false;
  TSerialFormat Applied{};
  bool FormatApplied = false;
};

// COM1..COM4 (index 0..3); nullptr for other indexes.
TUart* ComPort(int index);
// The UART whose registers include the port, or nullptr.
TUart* UartAtPort(uint16_t port);
// True when a UART on that IRQ line requests an interrupt.
bool UartRequestsIrq(int line);
