// Every exit leaves the terminal sane: normal end, run-time error, SIGINT/SIGTERM/SIGHUP and
// crash signals. The termination signals only set a flag that the event wait looks at; a second
// one, or a crash signal, restores the terminal at once (with async-signal-safe calls) and ends.
#pragma once

// A backend that changes the terminal registers an async-signal-safe function that puts it back.
void SetEmergencyRestore(void (*restore)());
// Installs the signal handlers and the normal-exit restore (once).
void InstallTerminalRestore();
// The termination signal received (SIGINT, SIGTERM, SIGHUP), or 0.
int PendingTerminationSignal();
// When a termination signal arrived: stop the display and end the program (exit code 128 + n).
void ExitOnTerminationSignal();
