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

// A signal that the program was started with ignored (nohup's hang-up, the interrupt and quit
// of a job started in the background) stays ignored, as the parent asked.
void Catch(int sig, const struct sigaction& action) {
  struct sigaction before {};
  if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  sigaction(sig, &action, nullptr);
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
    Catch(sig, action);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, action);
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND;
  Catch(SIGQUIT, action);
  // A fault is always caught: ignoring one would not stop it, only hide where it happened.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGSYS, SIGTRAP})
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
