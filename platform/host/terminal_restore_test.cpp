// The signals the terminal restore catches, in a child process of its own.
#include "platform/pc/terminal_restore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Ignored(int sig) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

// Started under nohup or as a background job, the program keeps the hang-up, interrupt or quit
// ignored that its parent ignored; what was not ignored is caught.
TEST(TerminalRestore, KeepsTheSignalsThatTheParentIgnored) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (int sig : {SIGHUP, SIGINT, SIGQUIT}) signal(sig, SIG_IGN);
    signal(SIGTERM, SIG_DFL);
    InstallTerminalRestore();
    bool kept = Ignored(SIGHUP) && Ignored(SIGINT) && Ignored(SIGQUIT);
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    bool caught = term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN;
    _exit(kept && caught ? 0 : 1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
