// Test fixtures of the link: COM2 backed by a fake device whose replies a test computes from what
// the PC writes, a link of the test's own, a clean interrupt controller, and a port trace.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/link.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/testing.h"
#include "platform/pc/uart.h"

struct TPortWrite {
  uint16_t Port;
  uint8_t Value;
  bool operator==(const TPortWrite&) const = default;
};

class LinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterruptControllers();
    ComPort(1)->Attach(std::make_unique<TFakeSerial>(Line));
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
  TFakeSerial::TState Line;
  std::vector<TPortWrite> Writes;
  TLink Link;
};
