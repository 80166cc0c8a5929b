// The standard descriptors of a program: open from the start, and what was written to standard
// output checked before the program ends.
#pragma once

#include "platform/rtl/result.h"

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Called first in main,
// before anything is opened: otherwise the first file opened would take the closed number, and
// what the program writes to its standard output would land in that file.
void OpenClosedStandardDescriptors();

// From here on the first write to standard output that fails keeps its reason (the C library
// drops the bytes of a failed write and forgets why), for FlushStandardOutput. Both the C++ and
// the C streams write through it, in the order they are written to.
void KeepStandardOutputErrors();

// Flushes standard output (the C++ and the C streams) and tells whether all that was written to
// it arrived; the reason of a failure is the system's ("No space left on device").
TResult<> FlushStandardOutput();

// The end of a program that writes to standard output: a write that failed is told on standard
// error ("PROGRAM: standard output: REASON") and turns the exit code 0 into 1. Another exit code
// stays as it is: that failure has been told already.
int FinishStandardOutput(const char* program, int exitCode);
