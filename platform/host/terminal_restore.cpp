#include "platform/pc/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

#include "platform/pc/display.h"

namespace {
volatile sig_atomic_t TerminationSignal = 0;
void (*volatile EmergencyRestore)() = nullptr;
std::function<void()> TerminationRescue;

void RestoreNow() {
  if (void (*restore)() = EmergencyRestore) restore();
}

void OnTermination(int sig) {
  if (TerminationSignal != 0) {
    RestoreNow();
    _exit(128 + sig);
  }
  TerminationSignal = sig;
}

void OnCrash(int sig) {
  RestoreNow();
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnTerminate() {
  ShutdownDisplay();
  std::abort();
}
}  // namespace

void SetEmergencyRestore(void (*restore)()) { EmergencyRestore = restore; }

void InstallTerminalRestore() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the event wait must wake up and look at the flag
  // Every signal whose default ends the program: those that end it quietly set the flag (the
  // program ends through its normal exit, the terminal restored); those that end it with a core
  // dump restore at once and raise again, so the dump shows where the program was.
  action.sa_handler = OnTermination;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                  SIGSTKFLT})
    sigaction(sig, &action, nullptr);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &action, nullptr);
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGXCPU, SIGSYS, SIGTRAP})
    sigaction(sig, &action, nullptr);
  std::atexit(StopDisplayAtExit);
  std::set_terminate(OnTerminate);
}

int PendingTerminationSignal() { return TerminationSignal; }

void ExitOnTerminationSignal() {
  int sig = TerminationSignal;
  if (sig == 0) return;
  ShutdownDisplay();
  RunTerminationRescue();
  std::exit(128 + sig);
}

void RunTerminationRescue() {
  if (TerminationRescue) std::exchange(TerminationRescue, nullptr)();
}

void SetTerminationRescue(std::function<void()> rescue) { TerminationRescue = std::move(rescue); }
