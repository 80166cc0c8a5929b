// divesim on a pseudo-terminal: sends its image when the PC listens, answers the 0xC6 handshake
// and the command protocol, at the pace of the line, with the faults asked for.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/pty.h"
#include "tools/divesim/computer.h"
#include "tools/divesim/scenario.h"

struct TSimFaults {
  bool WrongChecksum = false;
  bool Noise = false;         // a few data bytes damaged on the line
  bool Cut = false;           // the transfer stops after half the image
  bool SurplusMarkers = false;  // a stray marker 18 bytes after the newest one
  bool CounterLow = false;      // the profile counter one short
  bool NoAnswer = false;      // silent in command mode
};

struct TSimOptions {
  TSimFaults Faults;
  double StartDelay = 0.3;     // seconds from the PC's listening to the header (the diver's press)
  double HandshakeGap = 0.05;  // seconds between the 0xC6 echo and the data
  double Repeat = 0;           // > 0: send again after so many idle seconds
  bool Once = false;           // end after one download and its commands
  bool WatchStandardInput = false;  // Enter sends again
  std::function<void(const std::string&)> Log;  // one line per event
};

class TSimulator {
 public:
  // A kind-0xC6 scenario's dives must fit the receiver (BuildRecordsImage accepts them).
  TSimulator(const TScenario& scenario, TSimOptions options);
  // Creates the pty; "" or the reason.
  std::string Open();
  const std::string& Path() const { return Pty.SlavePath(); }
  // Serves until stop is set (or after one session with Once).
  void Run(const std::atomic<bool>& stop);
  // Asks for one more transmission (a signal handler may set it).
  void Trigger() { TriggerFlag = true; }

  TSimComputer& Computer() { return *ComputerValue; }
  // What the next transmission sends after its header: the computer's memory as it is now (what
  // the PC wrote included), or a kind-0xC6 computer's record list, with the faults asked for.
  std::vector<uint8_t> ImageToSend() const;
  // Transmissions sent whole.
  int Downloads() const { return DownloadCount; }
  // When the header of the last transmission went on the line.
  std::chrono::steady_clock::time_point SendStarted() const { return SendStart.load(); }

 private:
  void Say(const std::string& line);
  // Waits for the start of a transmission; true when it is to be sent.
  bool ServeIdle(const std::atomic<bool>& stop);
  bool SendImage(const std::atomic<bool>& stop);
  bool SendPaced(const std::vector<uint8_t>& bytes, unsigned baud, const std::atomic<bool>& stop);
  void HandleIncoming();
  uint8_t OnLine(uint8_t b, unsigned baud);
  bool WaitForAnswer(const std::atomic<bool>& stop);
  // Waits up to some seconds for the PC's line to be at the speed; false when it is not.
  bool WaitForSpeed(unsigned baud, double seconds, const std::atomic<bool>& stop);

  TScenario Scenario;
  TSimOptions Options;
  TPtyMaster Pty;
  std::unique_ptr<TSimComputer> ComputerValue;
  std::atomic<bool> TriggerFlag{false};
  // A transmission that started because the PC listens (not one asked for by Enter, SIGUSR1 or
  // Trigger) goes on only while the PC's line stays at the download speed: the diver it stands
  // for starts the transfer for a PC that waits, and stops when the PC turns to something else.
  bool ForListeningPc = false;
  std::chrono::steady_clock::time_point LastByte{};  // from the PC, for the end of command mode
  int DownloadCount = 0;
  std::atomic<std::chrono::steady_clock::time_point> SendStart{};
  bool WasListening = false;
  size_t LoggedLines = 0;
  bool WarnedSpeed = false;
};
