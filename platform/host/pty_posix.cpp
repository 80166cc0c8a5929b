/*
 * Creates a pseudo-terminal and works its master end, while another program or a serial device
 * opens the slave by its path. Open comes first, since the other methods use the descriptor it
 * stores. That descriptor does not block, so reading returns at once and writing waits only
 * briefly for room. A separate function watches standard input for a line.
 */
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pc/pty.h"

TPtyMaster::~TPtyMaster() {
  if (Fd >= 0) close(Fd);
}

std::string TPtyMaster::Open() {
  Fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0) return std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
  if (grantpt(Fd) != 0 || unlockpt(Fd) != 0) return std::string("cannot unlock the pseudo-terminal: ") + std::strerror(errno);
  char name[128];
  if (ptsname_r(Fd, name, sizeof name) != 0) return "cannot name the pseudo-terminal";
  Path = name;
  int flags = fcntl(Fd, F_GETFL);
  fcntl(Fd, F_SETFL, flags | O_NONBLOCK);
  // Open and close the slave once, so that "nobody has it open" reads the same from the start.
  int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave >= 0) {
    struct termios t;
    if (tcgetattr(slave, &t) == 0) {
      // The raw settings outlast this close because the master stays open; until a program changes
      // them, nothing is echoed or translated.
      cfmakeraw(&t);
      tcsetattr(slave, TCSANOW, &t);
    }
    close(slave);
  }
  return "";
}

bool TPtyMaster::SlaveOpen() const {
  struct pollfd p = {Fd, POLLIN, 0};
  if (poll(&p, 1, 0) < 0) return false;
  // POLLHUP is reported without being asked for, and it is set while no slave is open.
  return (p.revents & POLLHUP) == 0;
}

unsigned TPtyMaster::SlaveBaud() const {
  struct termios t;
  // On Linux the master's descriptor answers with the slave's settings, so this is the speed the
  // other program chose. Speeds outside the list give 0.
  if (tcgetattr(Fd, &t) != 0) return 0;
  switch (cfgetospeed(&t)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
  }
  return 0;
}

bool TPtyMaster::WaitReadable(int timeoutMs) const {
  struct pollfd p = {Fd, POLLIN, 0};
  int r = poll(&p, 1, timeoutMs);
  return r > 0 && (p.revents & POLLIN) != 0;
}

size_t TPtyMaster::Read(uint8_t* buffer, size_t size) {
  ssize_t n = read(Fd, buffer, size);
  // Nothing waiting, a closed slave and an error all give 0.
  return n > 0 ? static_cast<size_t>(n) : 0;
}

void TPtyMaster::Write(const uint8_t* data, size_t count) {
  while (count > 0) {
    ssize_t n = write(Fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        struct pollfd p = {Fd, POLLOUT, 0};
        // Room gets 50 ms to appear; after that the rest is dropped, though bytes already taken
        // stay sent.
        poll(&p, 1, 50);
        if (!(p.revents & POLLOUT)) return;  // nobody reads: the bytes are lost on the line
        continue;
      }
      return;
    }
    data += n;
    count -= static_cast<size_t>(n);
  }
}

void TPtyMaster::FlushToSlave() { tcflush(Fd, TCOFLUSH); }

int StandardInputLine(int timeoutMs) {
  // A program in the background must not read its terminal (it would be stopped for it).
  if (isatty(0) && tcgetpgrp(0) != getpgrp()) {
    // Sleeps the time out, so that a caller's loop does not spin.
    if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
    return 0;
  }
  struct pollfd p = {0, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return 0;
  if (p.revents & POLLNVAL) return -1;
  if (!(p.revents & (POLLIN | POLLHUP))) return 0;
  char buffer[256];
  ssize_t n = read(0, buffer, sizeof buffer);
  // Gives 1 for input, whose text is dropped, and -1 for its end or an error. A hang-up also comes
  // through here, so text left before it still counts.
  return n > 0 ? 1 : -1;
}
