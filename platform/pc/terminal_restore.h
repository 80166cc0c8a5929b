// Every exit leaves the terminal sane: normal end, run-time error, and every signal whose default
// ends the program. The termination signals (INT, TERM, HUP, PIPE, USR1, USR2, ALRM, ...) only set
// a flag that the event wait looks at; a second one, or a signal whose default dumps core (SEGV,
// ABRT, QUIT, XCPU, ...), restores the terminal at once (async-signal-safe calls) and ends. A
// signal the program was started with ignored (nohup, a background job) stays ignored.
#pragma once

#include <functional>

// A backend that changes the terminal registers an async-signal-safe function that puts it back.
void SetEmergencyRestore(void (*restore)());
// Installs the signal handlers and the normal-exit restore (once).
void InstallTerminalRestore();
// The termination signal received, or 0.
int PendingTerminationSignal();
// When a termination signal arrived: stop the display, run the rescue, and end the program (exit
// code 128 + n).
void ExitOnTerminationSignal();
// What must still be done when a termination signal or a run-time error ends the program, after
// the display has stopped (the user's unsaved work kept); nullptr for nothing.
void SetTerminationRescue(std::function<void()> rescue);
// Runs the rescue once (a second call does nothing).
void RunTerminationRescue();
