// A kind-0xAA download from divesim in interrupt mode, timed from the header going on the line
// to the verified image, against the line's own time: 2048 bytes of 10 bits at 19200 baud.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "link/link.h"
#include "link/transfer.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "tools/divesim/session.h"

namespace {

// 20480 bits take about 1.067 seconds; the decimal 19200.0 avoids an integer division, which would
// give 1.
constexpr double WireSeconds = 2048 * 10 / 19200.0;

void MemoryDownload(benchmark::State& state) {
  TSimOptions options;
  options.StartDelay = 0.05;
  TSimulator sim(DemoScenario(), options);
  if (!sim.Open().empty()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  // Must be set before the transfer opens COM2.
  setenv("NEREOLOG_COM2", sim.Path().c_str(), 1);
  std::atomic<bool> stop{false};
  std::thread server([&] { sim.Run(stop); });
  TLink link;
  link.State.Port = 1;
  int round = 0;
  double worst = 0;
  for (auto _ : state) {
    TTransfer transfer(link);
    transfer.Open();
    // The simulator starts the first transfer itself; each later round has to ask for one.
    if (round++ > 0) sim.Trigger();
    uint16_t result;
    // Turns a stalled download into an error instead of an endless loop.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((result = transfer.Step()) == 0 && std::chrono::steady_clock::now() < limit) WaitForSources(50);
    auto done = std::chrono::steady_clock::now();
    transfer.Close();
    if (result != TransferDone) {
      state.SkipWithError("the download failed");
      break;
    }
    // Counts from the start of sending, so the simulator's start delay is left out.
    double seconds = std::chrono::duration<double>(done - sim.SendStarted()).count();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  // The server thread ends only after this flag is set, so it precedes the join.
  stop = true;
  server.join();
  ComPort(1)->Close();
  state.counters["wire_s"] = WireSeconds;
  state.counters["worst_vs_wire"] = worst / WireSeconds;
}

}  // namespace

// Manual time makes the benchmark report the seconds set above.
BENCHMARK(MemoryDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
