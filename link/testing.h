// Test fixtures of the link: COM2 backed by a scripted device whose replies are computed from
// what the PC writes, a link of the test's own, a clean interrupt controller, and a port trace.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "link/link.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/serial_device.h"
#include "platform/pc/uart.h"

class TScriptedDevice : public TSerialDevice {
 public:
  struct TState {
    std::vector<uint8_t> Written;
    std::vector<TReceivedByte> Incoming;
    std::function<std::vector<uint8_t>(uint8_t)> Reply;  // bytes the far end answers to one byte
    bool Gone = false;                                    // the line has hung up
  };
  explicit TScriptedDevice(TState& state) : State(state) {}
  int Fd() const override { return -1; }
  bool SetFormat(const TSerialFormat&) override { return true; }
  void SetModemLines(bool, bool) override {}
  void SetBreak(bool) override {}
  uint8_t ModemStatus() override { return 0; }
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

struct TPortWrite {
  uint16_t Port;
  uint8_t Value;
  bool operator==(const TPortWrite&) const = default;
};

class LinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterruptControllers();
    ComPort(1)->Attach(std::make_unique<TScriptedDevice>(Line));
    ComPort(1)->Reset();
  }
  void TearDown() override {
    SetPortTraceForTesting(nullptr);
    ComPort(1)->Close();
    ResetInterruptControllers();
  }
  // Records the Outs from now on.
  void TraceWrites() {
    Writes.clear();
    SetPortTraceForTesting([this](bool out, uint16_t port, uint8_t value) {
      if (out) Writes.push_back({port, value});
    });
  }
  TScriptedDevice::TState Line;
  std::vector<TPortWrite> Writes;
  TLink Link;
};
