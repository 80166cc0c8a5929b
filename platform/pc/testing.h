// A serial device for tests: records what the UART does to it and hands it bytes to receive.
#pragma once

#include <vector>

#include "platform/pc/serial_device.h"

class TFakeSerial : public TSerialDevice {
 public:
  struct TState {
    std::vector<TSerialFormat> Formats;
    std::vector<uint8_t> Written;
    std::vector<TReceivedByte> Incoming;
    bool Dtr = false, Rts = false, Break = false;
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
  uint8_t ModemStatus() override { return 0x30; }
  void Write(uint8_t value) override { State.Written.push_back(value); }
  void Read(std::vector<TReceivedByte>& received) override {
    received.insert(received.end(), State.Incoming.begin(), State.Incoming.end());
    State.Incoming.clear();
  }

 private:
  TState& State;
};
