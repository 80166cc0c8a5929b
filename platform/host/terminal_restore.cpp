#include "platform/pc/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "platform/pc/display.h"

namespace {
volatile sig_atomic_t TerminationSignal = 0;
void (*volatile EmergencyRestore)() = nullptr;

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
  action.sa_handler = OnTermination;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
  std::atexit(StopDisplayAtExit);
  std::set_terminate(OnTerminate);
}

int PendingTerminationSignal() { return TerminationSignal; }

void ExitOnTerminationSignal() {
  int sig = TerminationSignal;
  if (sig == 0) return;
  ShutdownDisplay();
  std::exit(128 + sig);
}
