// The terminal display on a pseudo-terminal of its own, in a child process: what it writes when
// it stops.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/keys.h"
#include "platform/pc/screen.h"

namespace {

// Runs the display in a child on a new pseudo-terminal of the terminal type and returns all the
// child wrote to it.
std::string OutputOfOn(const char* type, void (*child)()) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", type, 1);
    child();
    std::fflush(stdout);
    _exit(0);
  }
  if (pid < 0) return "forkpty failed";
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(master);
  waitpid(pid, nullptr, 0);
  return out;
}

std::string OutputOf(void (*child)()) { return OutputOfOn("xterm", child); }

// A run-time error in a graphics screen stops the display, then says why: the message stands
// on the restored terminal, and nothing the display writes comes after it.
TEST(TermDisplay, AStoppedDisplayWritesNothingAfterARunTimeErrorsMessage) {
  const std::string out = OutputOf([] {
    setenv("NEREOLOG_GRAPHICS", "none", 1);
    std::string error;
    auto display = CreateDisplay("term");
    if (!display->Start(error)) std::printf("not started: %s", error.c_str());
    display->Suspend();
    display->Stop();
    std::printf("Runtime error 2: QdREAL.TAB: file not found\n");
    std::fflush(stdout);
    display->Stop();
  });
  const size_t message = out.find("Runtime error 2");
  ASSERT_NE(message, std::string::npos) << out;
  EXPECT_EQ(out.substr(message), "Runtime error 2: QdREAL.TAB: file not found\r\n");
}

TEST(TermDisplay, StoppingARunningDisplayGivesTheTerminalBack) {
  const std::string out = OutputOf([] {
    std::string error;
    auto display = CreateDisplay("term");
    if (display->Start(error)) std::printf("started\n");
    std::fflush(stdout);
    display->Stop();
    std::printf("after\n");
  });
  ASSERT_NE(out.find("started"), std::string::npos) << out;
  // The mouse reports are switched off and curses leaves its screen before anything after.
  const size_t off = out.find("\033[?1000l"), after = out.find("after");
  EXPECT_NE(off, std::string::npos);
  EXPECT_LT(off, after);
}

// 171 Down keys typed faster than the program takes them: the terminal hands over 512 bytes, the
// program is busy with those for longer than it waits for the rest of a sequence, and then finds
// the rest of the burst waiting. Every key arrives as typed: no Esc and "[B" from the sequence
// that the first read cut after "\x1B[".
TEST(TermDisplay, ABurstOfKeysKeepsEveryKeyWhileTheProgramIsBusy) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    std::string error;
    auto display = CreateDisplay("term");
    if (!display->Start(error)) _exit(3);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // The whole burst is there before the program reads any of it.
    for (int waited = 0, n = 0; waited < 10000; waited += 10, usleep(10000))
      if (ioctl(STDIN_FILENO, FIONREAD, &n) == 0 && n >= 171 * 3) break;
    int downs = 0, others = 0;
    for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      TDisplayEvent event;
      if (display->NextEvent(event)) {
        (event.Kind == deKey && event.KeyCode == kbDown ? downs : others) += 1;
        usleep(1000);  // a busy program: 170 keys take far longer than the wait for a sequence
        if (downs + others == 171) break;
        continue;
      }
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      int timeout = display->PendingInputTimeoutMs();
      if (poll(&fd, 1, timeout < 0 ? 100 : timeout) > 0) display->ReadInput();
    }
    display->Stop();
    std::printf("\ndowns=%d others=%d\n", downs, others);
    std::fflush(stdout);
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  std::string out;
  char buffer[4096];
  while (out.find("ready") == std::string::npos) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  std::string burst;
  for (int i = 0; i < 171; ++i) burst += "\x1B[B";
  ASSERT_EQ(write(master, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_NE(out.find("downs=171 others=0"), std::string::npos) << out.substr(out.rfind("downs") == std::string::npos ? 0 : out.rfind("downs"));
}

// A terminal of 8 colours has 63 pairs for the 64 combinations: the windows' colours (bright white
// on light gray) keep theirs, drawn with the terminal's light gray behind, and the one combination
// left out still shows its background.
TEST(TermDisplay, EightColourTerminalsShowTheWindowsColours) {
  for (const char* type : {"xterm", "linux"}) {
    const std::string out = OutputOfOn(type, [] {
      setenv("NEREOLOG_GRAPHICS", "none", 1);
      std::string error;
      auto display = CreateDisplay("term");
      if (!display->Start(error)) return;
      TTextScreen screen;
      screen.WriteCell(0, 0, {'W', 0x7F});
      screen.WriteCell(1, 0, {'M', 0x55});
      display->Present(screen);
      display->Stop();
    });
    const size_t w = out.find('W'), m = out.find('M');
    ASSERT_NE(w, std::string::npos) << type;
    EXPECT_NE(out.rfind("\033[47m", w), std::string::npos) << type << ": the window's background";
    EXPECT_NE(out.rfind("\033[45m"), std::string::npos) << type << ": magenta on magenta";
    EXPECT_EQ(m, std::string::npos) << type << ": a character in its own background colour";
  }
}

}  // namespace
