// Downloads from divesim over a pseudo-terminal, with the operations the logbook program uses,
// in interrupt mode and in the polled mode. Every wait has its own limit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "link/download.h"
#include "link/link.h"
#include "link/receiver.h"
#include "link/serial.h"
#include "link/settings_link.h"
#include "link/transfer.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "tools/divesim/image_builder.h"
#include "tools/divesim/testing.h"

namespace {

using namespace std::chrono;

// Fixture for one link, one logbook and one simulated computer at a time. A test starts the
// simulator, runs Download and hands its result to Finish, which decodes Link.Image into Logbook.
// All three outlive a single download, so a second download in the same test meets the dives of
// the first.
class DownloadEndToEnd : public ::testing::Test {
 protected:
  // Line is declared first and would be destroyed last, after Link and Logbook; resetting it here
  // ends the simulator while they still exist.
  void TearDown() override { Line.reset(); }

  void StartSimulator(const TScenario& scenario, TSimFaults faults = {}, bool once = false) {
    TSimOptions options;
    options.Faults = faults;
    options.StartDelay = 0.05;
    if (getenv("DIVESIM_TEST_LOG")) options.Log = [](const std::string& l) { fprintf(stderr, "sim: %s\n", l.c_str()); };
    options.Once = once;
    Line.reset();  // one simulator at a time on COM2
    Line = std::make_unique<TSimulatorThread>(scenario, options);
    ASSERT_EQ(Line->OpenError, "");
    Sim = &Line->Simulator;
  }

  // Stops the simulator but keeps the object in Line, so Sim stays valid and a test can still look
  // at the computer's memory. Without a simulator it does nothing, which lets loops call it on
  // their first pass.
  void StopSimulator() {
    if (Line) Line->Stop();
  }

  // One download as the logbook program runs it; a limit stands in for the user's cancel.
  uint16_t Download(bool polled, double limitSeconds = 8, std::function<void()> afterOpen = nullptr) {
    Link.State.Port = 1;
    Link.State.AltTransfer = polled;
    // The limit counts from before Open, so opening the port and afterOpen use up part of it.
    auto deadline = steady_clock::now() + duration<double>(limitSeconds);
    auto late = [deadline] { return steady_clock::now() >= deadline; };
    TTransferHooks hooks;
    hooks.KeyPending = late;
    TTransfer transfer(Link, hooks);
    EXPECT_EQ(transfer.Open(), "");
    if (afterOpen) afterOpen();
    // The first download relies on the simulator starting by itself. The count is compared before
    // it is raised: 0 sends no trigger, 1 and above do. A test with a fresh simulator therefore
    // sets Downloads back to 0, and one that needs a trigger at once sets it to 1.
    if (Downloads++ > 0) Sim->Trigger();  // the diver starts the computer's transfer again
    uint16_t result = 0;
    if (polled) {
      result = transfer.RunPolled();
    } else {
      // Step gives 0 while the transfer is under way. The limit is looked at only after such a 0,
      // so a result that arrives together with the deadline still counts.
      while ((result = transfer.Step()) == 0) {
        if (late()) {
          result = TransferCancelled;
          break;
        }
        WaitForSources(50);
      }
    }
    transfer.Close();
    return result;
  }

  TDownloadOutcome Finish(uint16_t result) {
    TDecodeContext context;
    // Numbering starts at 1 when the decoder asks, so the demo's six dives end with number 6 on
    // the newest.
    context.AskFirstNumber = [] { return int16_t{1}; };
    return FinishDownload(result, Link.Image, Logbook, context, false);
  }

  int WithProfile() const {
    int n = 0;
    // The comparison adds 1 for a dive with a profile and 0 for one without.
    Logbook.ForEach([&](const TDive* d) { n += d->Profile != nullptr; });
    return n;
  }

  std::unique_ptr<TSimulatorThread> Line;
  TSimulator* Sim = nullptr;
  TLogbook Logbook;
  TLink Link;
  int Downloads = 0;
};

TEST_F(DownloadEndToEnd, MemoryImageInInterruptModeThenAgainAddsNothing) {
  TScenario demo = DemoScenario();
  // Once stays false here, because the same simulator must serve the second download too.
  StartSimulator(demo);
  uint16_t result = Download(false);
  ASSERT_EQ(result, TransferDone);
  TDownloadOutcome outcome = Finish(result);
  EXPECT_EQ(outcome.Decoded.Inserted, 6);
  EXPECT_EQ(Logbook.Count(), 6);
  EXPECT_EQ(WithProfile(), 4);
  // The computer keeps its serial number least significant byte first; qd reads it by its own rule.
  int32_t first = demo.Serial & 0xFF, second = demo.Serial >> 8 & 0xFF, third = demo.Serial >> 16 & 0xFF;
  // Worked example: bytes 1, 2, 3 from the lowest up give 65536 + 0x0203 = 66051. The cast makes
  // the lower pair signed, so bytes 1, 0x80, 0 give 65536 - 32768 = 32768.
  EXPECT_EQ(Logbook.ComputerId, first * 65536 + static_cast<int16_t>(second << 8 | third));
  const TDive* newest = Logbook.At(5);
  EXPECT_EQ(newest->DiveType & DiveTypeNitroxMask, DiveTypeNitrox);
  EXPECT_EQ(newest->AltitudeClass, 2);
  EXPECT_EQ(Logbook.At(3)->DiveType & 3, 2);  // the repetitive dive
  EXPECT_EQ(Logbook.At(3)->SurfaceInterval, 95);
  EXPECT_EQ(Logbook.At(5)->DiveNumber, 6);

  // The same six dives arrive again and must be recognised as already present, so none is inserted
  // and the count stays at 6.
  result = Download(false);
  ASSERT_EQ(result, TransferDone);
  EXPECT_EQ(Finish(result).Decoded.Inserted, 0);
  EXPECT_EQ(Logbook.Count(), 6);
}

TEST_F(DownloadEndToEnd, MemoryImagePolled) {
  StartSimulator(DemoScenario(), {}, true);
  uint16_t result = Download(true);
  ASSERT_EQ(result, TransferDone);
  // The polled run must hand the machine back with interrupts on.
  EXPECT_TRUE(InterruptsEnabled());
  EXPECT_EQ(Finish(result).Decoded.Inserted, 6);
  EXPECT_EQ(WithProfile(), 4);
}

TEST_F(DownloadEndToEnd, RecordsImageBothModes) {
  TScenario s = DemoScenario();
  s.Kind = 0xC6;
  for (bool polled : {false, true}) {
    StopSimulator();
    // The second pass downloads the same dives; without emptying the logbook they would count as
    // known and Inserted would be 0 instead of 6.
    Logbook.FreeAll();
    Downloads = 0;
    StartSimulator(s, {}, true);
    uint16_t result = Download(polled);
    ASSERT_EQ(result, TransferDone) << polled;
    EXPECT_EQ(Link.Image.Kind, KindRecords);
    EXPECT_EQ(Finish(result).Decoded.Inserted, 6) << polled;
    EXPECT_EQ(WithProfile(), 4) << polled;
  }
}

TEST_F(DownloadEndToEnd, AFailedTransferChangesNothing) {
  struct {
    const char* Name;
    TSimFaults Faults;
    bool Polled;
    uint16_t Result;
  } cases[] = {
      {"wrong checksum", {.WrongChecksum = true}, false, TransferFailed},
      {"line noise, polled", {.Noise = true}, true, TransferFailed},
      {"cut short", {.Cut = true}, false, TransferCancelled},
      {"cut short, polled", {.Cut = true}, true, TransferCancelled},
  };
  // A dive and a computer number that the demo does not contain stand in the logbook first, so any
  // change made by a failed download shows.
  auto dive = std::make_unique<TDive>();
  dive->DiveNumber = 12;
  dive->LogTime = 77;
  Logbook.Insert(std::move(dive));
  Logbook.ComputerId = 1234;
  for (const auto& c : cases) {
    StopSimulator();
    Downloads = 0;
    StartSimulator(DemoScenario(), c.Faults, true);
    // The cut cases end only through this limit, which is why they expect TransferCancelled and
    // not TransferFailed.
    uint16_t result = Download(c.Polled, 3);
    EXPECT_EQ(result, c.Result) << c.Name;
    TDownloadOutcome outcome = Finish(result);
    // A failed transfer gives message 108; a cancelled one gives 0, no message.
    EXPECT_EQ(outcome.MessageString, result == TransferFailed ? 108 : 0) << c.Name;
    EXPECT_EQ(Logbook.Count(), 1) << c.Name;
    EXPECT_EQ(Logbook.ComputerId, 1234) << c.Name;
    EXPECT_EQ(Logbook.At(0)->DiveNumber, 12) << c.Name;
    EXPECT_TRUE(InterruptsEnabled()) << c.Name;
  }
}

TEST_F(DownloadEndToEnd, SurplusMarkerIsClearedInTheImageAndTheComputer) {
  TScenario s = DemoScenario();
  TComputerMemory faulty = BuildMemory(s, {.SurplusPair = true});
  TComputerMemory clean = BuildMemory(s);
  // The two memories differ in the ring only at the stray marker. The search stops at
  // ProfileRingSize because the checksum, further on, differs as well.
  size_t stray = 0;
  for (size_t i = 0; i < ProfileRingSize; ++i)
    if (faulty[i] != clean[i]) stray = i;
  StartSimulator(s, {.SurplusMarkers = true}, true);
  uint16_t result = Download(false);
  ASSERT_EQ(result, TransferDone);
  StopSimulator();
  // 0xFE is the highest value that is not a marker, so the stray 0xFF no longer splits the newest
  // profile in two.
  EXPECT_EQ(Link.Image[stray], 0xFE);
  EXPECT_EQ(Sim->Computer().Memory[stray], 0xFE);
  EXPECT_TRUE(Sim->Computer().Released());
  EXPECT_EQ(Finish(result).Decoded.Inserted, 6);
  EXPECT_EQ(WithProfile(), 4);
}

TEST_F(DownloadEndToEnd, ShortCounterIsRaisedInTheComputer) {
  TScenario s = DemoScenario();
  StartSimulator(s, {.CounterLow = true}, true);
  uint16_t result = Download(false);
  ASSERT_EQ(result, TransferDone);
  StopSimulator();
  // The ring holds four profiles while the simulator's counter starts at 3; the download must
  // raise it to 4 both in the image and in the computer.
  EXPECT_EQ(Link.Image[ProfileCounterAddress], 4);
  TSimComputer& computer = Sim->Computer();
  EXPECT_EQ(computer.Memory[ProfileCounterAddress], 4);
  EXPECT_EQ(computer.Pages[ProfileCounterCells.Page][ProfileCounterCells.Cell], 4);
  EXPECT_EQ(computer.Pages[ProfileCounterCells.Page][ProfileCounterCells.Cell + 1], 0);
  EXPECT_EQ(Finish(result).Decoded.Inserted, 6);
  EXPECT_EQ(WithProfile(), 4);
}

TEST_F(DownloadEndToEnd, ASilentComputerStillGetsItsImageCorrected) {
  StartSimulator(DemoScenario(), {.SurplusMarkers = true, .NoAnswer = true}, true);
  auto start = steady_clock::now();
  uint16_t result = Download(false);
  double seconds = duration<double>(steady_clock::now() - start).count();
  ASSERT_EQ(result, TransferDone);
  EXPECT_LT(seconds, 6.0);  // each failed write waits once, the rest of it at once
  StopSimulator();
  EXPECT_EQ(Finish(result).Decoded.Inserted, 6);
  EXPECT_EQ(WithProfile(), 4);
}

TEST_F(DownloadEndToEnd, ALineAtAnotherSpeedHearsOnlyGarbage) {
  StartSimulator(DemoScenario(), {}, true);
  Downloads = 1;  // the simulator waits for 19200 baud: start it by hand
  uint16_t result = Download(false, 2.5, [this] {
    SetBaud(Link, 4800);
    // Bit 0 of the UART's interrupt enable register, at base + 1, lets received bytes raise
    // interrupts, which the interrupt mode depends on.
    Out(Link.State.Base + 1, 0x01);
  });
  // Garbage may even look like a header; it never makes a verified image.
  EXPECT_TRUE(result == TransferCancelled || result == TransferFailed) << result;
}

TEST_F(DownloadEndToEnd, ADirectReadWhileTheComputerStartsSendingGetsItsAnswers) {
  // The settings program leaves its line at 19200 baud after a read by transfer, and the
  // computer starts sending for it; the user then reads directly at 4800 baud: before the
  // computer's press, or while its memory goes out.
  TScenario demo = DemoScenario();
  // -1.0 reads at once, before the 0.2 second start delay is over; 0.15 waits for the send to
  // begin and then lets it run for 0.15 seconds.
  for (double intoTheSend : {-1.0, 0.15}) {
    StopSimulator();
    TSimOptions options;
    options.StartDelay = 0.2;
    Line.reset();
    Line = std::make_unique<TSimulatorThread>(demo, options);
    ASSERT_EQ(Line->OpenError, "");
    Sim = &Line->Simulator;
    Link.State.Program = TLinkProgram::Qc;
    Link.State.Port = 1;
    TUart* uart = UartAtPort(ComPortEntry(1).Base);
    ASSERT_NE(uart, nullptr);
    ASSERT_EQ(uart->Open(), "");
    // Taken before the speed is set, since 19200 baud is what starts the computer: a SendStarted
    // later than this belongs to the present pass.
    auto before = steady_clock::now();
    SetBaud(Link, 19200);
    if (intoTheSend > 0) {
      while (Sim->SendStarted() < before && steady_clock::now() - before < seconds(3)) std::this_thread::sleep_for(milliseconds(5));
      ASSERT_GT(Sim->SendStarted(), before);
      std::this_thread::sleep_for(duration<double>(intoTheSend));
    }
    TDirectRead r = ReadSettingsDirect(Link);
    EXPECT_FALSE(r.TimedOut) << intoTheSend;
    EXPECT_EQ(r.Bytes.Serial, demo.Serial) << intoTheSend;
    EXPECT_EQ(r.Bytes.Model, demo.Model) << intoTheSend;
    EXPECT_FALSE(r.Flags.Empty) << intoTheSend;
  }
}

TEST_F(DownloadEndToEnd, ACardOnASlaveLineWithItsIrqNumber) {
  StartSimulator(DemoScenario(), {}, true);
  ComPort(1)->SetIrqLine(10);
  Link.State.IrqOverride = true;
  Link.State.IrqNumber = 10;
  uint16_t result = Download(false);
  // The port object outlives this test, so its usual line is restored before the first assertion
  // that could leave the function.
  ComPort(1)->SetIrqLine(3);
  ASSERT_EQ(result, TransferDone);
  // 0xA1 is the slave controller's mask register; IRQ 10 is its input 2, hence bit 0x04.
  EXPECT_EQ(In(0xA1) & 0x04, 0x04);  // masked again after the transfer
  EXPECT_EQ(Finish(result).Decoded.Inserted, 6);
}

TEST_F(DownloadEndToEnd, AWrongIrqNumberNeverDelivers) {
  StartSimulator(DemoScenario(), {}, true);
  Link.State.IrqOverride = true;
  Link.State.IrqNumber = 5;  // COM2's UART raises IRQ 3
  // The bytes raise a line that the program does not listen on, so only the limit ends the
  // download.
  EXPECT_EQ(Download(false, 2.5), TransferCancelled);
  EXPECT_EQ(Finish(TransferCancelled).Decoded.Inserted, 0);
}

}  // namespace
