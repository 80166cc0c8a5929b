// The terminal display on a pseudo-terminal of its own, in a child process: what it writes when
// it stops.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/display.h"

namespace {

// Runs the display in a child on a new pseudo-terminal and returns all the child wrote to it.
std::string OutputOf(void (*child)()) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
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

TEST(TermDisplay, StoppingASuspendedDisplayLeavesWhatWasWrittenSinceAlone) {
  const std::string out = OutputOf([] {
    std::string error;
    auto display = CreateDisplay("term");
    if (!display->Start(error)) std::printf("not started: %s", error.c_str());
    display->Suspend();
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

}  // namespace
