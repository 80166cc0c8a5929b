// The one place where the program waits: for the display's input, for serial devices, or for
// time to pass. Sources are host file descriptors with a handler that runs, in the program's
// one thread, when the descriptor becomes readable; so serial receive handlers also run while
// the program waits in Delay or in the event loop, as interrupts would.
#pragma once

#include <functional>

using TWaitHandler = std::function<void()>;

// Registers a source; returns an id for RemoveWaitSource.
int AddWaitSource(int fd, TWaitHandler onReadable);
void RemoveWaitSource(int id);

// Waits up to timeoutMs milliseconds (negative: without limit) until a source is readable, runs
// the handlers of the readable ones and returns true; false when the time ran out.
bool WaitForSources(int timeoutMs);

// True when the descriptor has input waiting now (no wait).
bool DescriptorReadable(int fd);

// Sleeps; never busy-waits.
void Delay(unsigned milliseconds);

// Fuzz targets and tests that pass time themselves: while set, WaitForSources and Delay do not
// sleep; they run the handlers of the sources readable now and hand the milliseconds they would
// have waited to `pass` (which moves the caller's clock on). nullptr: real waits again.
void SetTimePassingForTesting(std::function<void(unsigned milliseconds)> pass);
