/*
 * Turns a wake-up into a readable pipe end: the first signal writes one byte, later ones write
 * nothing until Clear has drained the pipe, which its non-blocking reads allow.
 */
#include "platform/pc/wake.h"

#include <fcntl.h>
#include <unistd.h>

TWakeSignal::TWakeSignal() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    ReadFd = fds[0];
    WriteFd = fds[1];
  }
}

TWakeSignal::~TWakeSignal() {
  if (ReadFd >= 0) close(ReadFd);
  if (WriteFd >= 0) close(WriteFd);
}

void TWakeSignal::Signal() {
  if (Signalled || WriteFd < 0) return;
  Signalled = true;
  char c = 1;
  (void)!write(WriteFd, &c, 1);
}

void TWakeSignal::Clear() {
  char buffer[16];
  while (ReadFd >= 0 && read(ReadFd, buffer, sizeof buffer) > 0) {
  }
  Signalled = false;
}
