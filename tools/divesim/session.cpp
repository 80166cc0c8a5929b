#include "tools/divesim/session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/divesim/image_builder.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr unsigned DataBaud = 19200, CommandBaud = 4800;
// A computer in command mode goes back to waiting after this long without a byte from the PC.
constexpr std::chrono::seconds CommandModeLimit{3};

uint8_t Reverse(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r = static_cast<uint8_t>(r | (0x80 >> i));
  return r;
}

// What a byte sent at one speed looks like to a receiver at another: never the byte itself.
uint8_t Garble(uint8_t b) { return static_cast<uint8_t>(b ^ 0xA5); }

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

TSimulator::TSimulator(const TScenario& scenario, TSimOptions options) : Scenario(scenario), Options(std::move(options)) {
  TBuildFaults build{Options.Faults.SurplusMarkers, Options.Faults.CounterLow};
  ComputerValue = std::make_unique<TSimComputer>(BuildMemory(Scenario, build));
  ComputerValue->NoAnswer = Options.Faults.NoAnswer;
}

std::vector<uint8_t> TSimulator::ImageToSend() const {
  std::vector<uint8_t> image;
  if (Scenario.Kind == KindRecords) {
    image = BuildRecordsImage(Scenario).Value();  // its size was checked before
  } else {
    // The one memory: what the PC wrote last time is sent this time, under a checksum of its own.
    TComputerMemory memory = ComputerValue->Memory;
    SetChecksum(memory);
    image.assign(memory.begin(), memory.begin() + MemoryImageLength);
  }
  if (Options.Faults.WrongChecksum) image[image.size() - 2] ^= 0x5A;
  if (Options.Faults.Noise) {
    // Three hits of line noise; their changes to the sum cannot cancel out.
    for (size_t at : {image.size() / 7, image.size() / 3, image.size() * 3 / 4}) image[at] ^= 0x10;
  }
  return image;
}

std::string TSimulator::Open() { return Pty.Open(); }

void TSimulator::Say(const std::string& line) {
  if (Options.Log) Options.Log(line);
}

uint8_t TSimulator::OnLine(uint8_t b, unsigned baud) {
  unsigned pc = Pty.SlaveBaud();
  if (pc == baud) return b;
  if (!WarnedSpeed) {
    Say("the PC's line is at " + std::to_string(pc) + " baud where " + std::to_string(baud) +
        " is expected: bytes garbled");
    WarnedSpeed = true;
  }
  return Garble(b);
}

void TSimulator::HandleIncoming() {
  uint8_t buffer[256];
  size_t n;
  while ((n = Pty.Read(buffer, sizeof buffer)) > 0) {
    auto now = TClock::now();
    // A PC that went silent for long has given up its commands; the computer has gone back to
    // waiting for the next wake-up or attention.
    if (ComputerValue->InCommandMode() && now - LastByte > CommandModeLimit) {
      ComputerValue->EndCommandMode();
      Say("no command for " + std::to_string(CommandModeLimit.count()) + " s: command mode ended");
    }
    LastByte = now;
    for (size_t i = 0; i < n; ++i) {
      std::vector<uint8_t> reply = ComputerValue->Receive(OnLine(buffer[i], CommandBaud));
      for (uint8_t& r : reply) r = OnLine(r, CommandBaud);
      if (!reply.empty()) Pty.Write(reply.data(), reply.size());
    }
  }
  auto& log = ComputerValue->Log;
  for (; LoggedLines < log.size(); ++LoggedLines) Say("PC: " + log[LoggedLines]);
}

bool TSimulator::ServeIdle(const std::atomic<bool>& stop) {
  auto idleSince = TClock::now();
  bool watchInput = Options.WatchStandardInput;
  while (!stop) {
    bool open = Pty.SlaveOpen();
    bool listening = open && Pty.SlaveBaud() == DataBaud;
    bool start = listening && !WasListening;
    WasListening = listening;
    // Sending again needs a PC that listens at the download speed; at any other speed the bytes
    // would only arrive as garbage.
    if (Options.Repeat > 0 && listening &&
        std::chrono::duration<double>(TClock::now() - idleSince).count() >= Options.Repeat)
      start = true;
    ForListeningPc = start;
    // Asked for by hand: sent whatever the PC's line is set to, as a real computer would.
    if (TriggerFlag.exchange(false) && open) {
      start = true;
      ForListeningPc = false;
    }
    if (start) {
      WarnedSpeed = false;
      if (!ForListeningPc) {
        Pause(Options.StartDelay);
        HandleIncoming();
        return true;
      }
      // The diver's press comes a moment later; a PC that has turned to something else by then
      // (a direct read at 4800 baud) gets nothing.
      auto pressed = TClock::now() + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(Options.StartDelay));
      while (!stop && TClock::now() < pressed && Pty.SlaveBaud() == DataBaud) Pause(0.005);
      HandleIncoming();
      if (Pty.SlaveBaud() == DataBaud) return true;
      Say("the PC's line left 19200 baud before the transfer began: nothing sent");
      WasListening = false;
      idleSince = TClock::now();
      continue;
    }
    if (!open) {
      Pause(0.05);  // nobody on the line (a closed pty polls as hung up at once)
      continue;
    }
    if (watchInput) {
      int line = StandardInputLine(0);
      if (line > 0) TriggerFlag = true;
      if (line < 0) watchInput = false;
    }
    // There is no event for a change of the line's speed: look every 50 ms.
    if (Pty.WaitReadable(50)) {
      HandleIncoming();
      idleSince = TClock::now();
    }
  }
  return false;
}

bool TSimulator::SendPaced(const std::vector<uint8_t>& bytes, unsigned baud, const std::atomic<bool>& stop) {
  const double byteTime = 10.0 / baud;  // start bit, 8 data bits, stop bit
  auto start = TClock::now();
  size_t sent = 0;
  std::vector<uint8_t> chunk;
  while (sent < bytes.size()) {
    if (stop || !Pty.SlaveOpen()) return false;
    if (ForListeningPc && Pty.SlaveBaud() != baud) {
      // Checked before every burst, so that nothing goes out at the wrong speed.
      Say("the PC's line left " + std::to_string(baud) + " baud after " + std::to_string(sent) + " of " +
          std::to_string(bytes.size()) + " bytes: the computer stops sending");
      return false;
    }
    double elapsed = std::chrono::duration<double>(TClock::now() - start).count();
    size_t due = std::min(bytes.size(), static_cast<size_t>(elapsed / byteTime));
    if (due > sent) {
      chunk.clear();
      for (size_t i = sent; i < due; ++i) chunk.push_back(OnLine(bytes[i], baud));
      Pty.Write(chunk.data(), chunk.size());
      sent = due;
    }
    if (sent < bytes.size()) {
      // Wake for the next few bytes: short bursts keep the pace without a wake-up per byte.
      size_t next = std::min(bytes.size(), sent + 4);
      std::this_thread::sleep_until(start + std::chrono::duration_cast<TClock::duration>(
                                                std::chrono::duration<double>(next * byteTime)));
    }
  }
  return true;
}

bool TSimulator::WaitForSpeed(unsigned baud, double seconds, const std::atomic<bool>& stop) {
  auto deadline = TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
  while (!stop && Pty.SlaveBaud() != baud && TClock::now() < deadline) Pause(0.002);
  return Pty.SlaveBaud() == baud;
}

bool TSimulator::WaitForAnswer(const std::atomic<bool>& stop) {
  auto deadline = TClock::now() + std::chrono::seconds(2);
  while (!stop && TClock::now() < deadline) {
    if (!Pty.WaitReadable(10)) continue;
    uint8_t b;
    if (Pty.Read(&b, 1) != 1) continue;
    uint8_t seen = OnLine(b, CommandBaud);
    if (seen != 0xAA) {
      Say("handshake: got " + std::to_string(seen) + " where the answer 0xAA belongs");
      return false;
    }
    // The PC answers at 4800 baud and takes the echo at that speed.
    if (ForListeningPc) WaitForSpeed(CommandBaud, 0.5, stop);
    std::vector<uint8_t> echo = {0xAA};
    if (!SendPaced(echo, CommandBaud, stop)) return false;
    Pause(Options.HandshakeGap);
    return true;
  }
  Say("handshake: no answer from the PC");
  return false;
}

bool TSimulator::SendImage(const std::atomic<bool>& stop) {
  bool records = Scenario.Kind == KindRecords;
  std::vector<uint8_t> image = ImageToSend();
  Say(std::string("sending a kind-") + (records ? "0xC6" : "0xAA") + " image of " + std::to_string(image.size()) +
      " bytes at 19200 baud");
  std::vector<uint8_t> header = {Reverse(records ? KindRecords : KindMemory), 0x00};
  SendStart = TClock::now();
  if (!SendPaced(header, DataBaud, stop)) return false;
  if (records) {
    if (!WaitForAnswer(stop)) return false;
    // The PC's receiver turns back to 19200 baud on its next event after the echo.
    if (ForListeningPc) WaitForSpeed(DataBaud, 0.5, stop);
  }
  std::vector<uint8_t> data;
  size_t count = Options.Faults.Cut ? image.size() / 2 : image.size();
  for (size_t i = 0; i < count; ++i) data.push_back(Reverse(image[i]));
  bool ok = SendPaced(data, DataBaud, stop);
  if (ok && Options.Faults.Cut) Say("transfer cut short after " + std::to_string(count) + " bytes");
  ComputerValue->ExpectWakeUp();
  return ok;
}

void TSimulator::Run(const std::atomic<bool>& stop) {
  while (!stop) {
    if (!ServeIdle(stop)) break;
    bool sent = SendImage(stop);
    // Listen for the PC's commands: the wake-up comes at once after the download when the PC
    // corrects the computer; the session ends with the release or a silence.
    ComputerValue->ClearReleased();
    auto quietSince = TClock::now();
    double quietLimit = 1.5;
    while (sent && !stop && !ComputerValue->Released() &&
           std::chrono::duration<double>(TClock::now() - quietSince).count() < quietLimit) {
      if (Pty.WaitReadable(20)) {
        HandleIncoming();
        quietSince = TClock::now();
        quietLimit = 3.0;
      } else if (!Pty.SlaveOpen()) {
        break;
      }
    }
    HandleIncoming();
    if (!sent) continue;  // a transmission given up is no download
    ++DownloadCount;
    Say("download " + std::to_string(DownloadCount) + " done");
    if (Options.Once) break;
  }
}
