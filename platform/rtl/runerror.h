// Run-time errors: the end of a program on an I/O error it cannot go on after (a missing or short
// settings or table file), as the run-time library of the original machine ended it.
#pragma once

#include <functional>
#include <string>

// Registers what restores the screen (the display code's undo stack) before the message is shown.
void SetRunErrorCleanup(std::function<void()> cleanup);

// Runs the cleanup, prints "Runtime error N: <file>: <reason>" on standard error and exits with
// code N (the DOS error number: 2 file not found, 3 path not found, 5 access denied, 100 read
// error, 101 write error, 103 file not open, ...).
[[noreturn]] void RunError(int code, const std::string& file, const std::string& reason);
