// For tests: the simulated computer on a pseudo-terminal that COM2 opens, served by a thread of
// its own. Ending it stops the thread and leaves COM2 and the interrupt controllers as they were
// at start, for the next test.
#pragma once

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/uart.h"
#include "tools/divesim/session.h"

class TSimulatorThread {
 public:
  TSimulatorThread(const TScenario& scenario, TSimOptions options) : Simulator(scenario, options) {
    OpenError = Simulator.Open();
    if (!OpenError.empty()) return;
    setenv("NEREOLOG_COM2", Simulator.Path().c_str(), 1);
    ComPort(1)->Close();  // the next use opens this simulator's pty
    Thread = std::thread([this] { Simulator.Run(StopFlag); });
  }
  ~TSimulatorThread() {
    Stop();
    ComPort(1)->Close();
    ComPort(1)->Reset();
    unsetenv("NEREOLOG_COM2");
    ResetInterruptControllers();
  }
  TSimulatorThread(const TSimulatorThread&) = delete;
  TSimulatorThread& operator=(const TSimulatorThread&) = delete;

  // Ends the simulator's thread (its computer can then be looked at).
  void Stop() {
    StopFlag = true;
    if (Thread.joinable()) Thread.join();
  }

  TSimulator Simulator;
  std::string OpenError;  // "" when the pty is open

 private:
  std::atomic<bool> StopFlag{false};
  std::thread Thread;
};
