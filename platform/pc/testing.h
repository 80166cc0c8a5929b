// What the tests of the machine and of the layers over it share: a serial device that records
// what the UART does to it, hands it bytes to receive, and may answer each byte written as a
// scripted far end would.
#pragma once

#include <functional>
#include <vector>

#include "platform/pc/serial_device.h"

class TFakeSerial : public TSerialDevice {
 public:
  struct TState {
    std::vector<TSerialFormat> Formats;
    std::vector<uint8_t> Written;
    std::vector<TReceivedByte> Incoming;
    std::function<std::vector<uint8_t>(uint8_t)> Reply;  // bytes the far end answers to one byte
    bool Dtr = false, Rts = false, Break = false;
    bool Gone = false;  // the line has hung up
  };
  explicit TFakeSerial(TState& state) : State(state) {}
  int Fd() const override { return -1; }
  bool SetFormat(const TSerialFormat& format) override {
    State.Formats.push_back(format);
    return true;
  }
  void SetModemLines(bool dtr, bool rts) override {
    State.Dtr = dtr;
    State.Rts = rts;
  }
  void SetBreak(bool on) override { State.Break = on; }
  uint8_t ModemStatus() override { return 0x30; }  // clear to send, data set ready
  void Write(uint8_t value) override {
    State.Written.push_back(value);
    if (State.Reply)
      for (uint8_t b : State.Reply(value)) State.Incoming.push_back({b, 0});
  }
  void Read(std::vector<TReceivedByte>& received) override {
    received.insert(received.end(), State.Incoming.begin(), State.Incoming.end());
    State.Incoming.clear();
  }
  bool HungUp() const override { return State.Gone; }

 private:
  TState& State;
};
