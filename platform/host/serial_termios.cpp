// The termios backend of the COM ports: host ttys and pseudo-terminals, raw.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pc/serial_device.h"
#include "platform/host/serial_termios.h"

namespace {

struct TSpeed {
  unsigned Baud;
  speed_t Code;
};
constexpr TSpeed Speeds[] = {{50, B50},       {75, B75},       {110, B110},     {134, B134},
                             {150, B150},     {200, B200},     {300, B300},     {600, B600},
                             {1200, B1200},   {1800, B1800},   {2400, B2400},   {4800, B4800},
                             {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600},
                             {115200, B115200}};

class TTermiosDevice : public TSerialDevice {
 public:
  explicit TTermiosDevice(int fd) : FdValue(fd) {}
  ~TTermiosDevice() override { close(FdValue); }

  int Fd() const override { return FdValue; }

  bool SetFormat(const TSerialFormat& format) override {
    struct termios t;
    if (tcgetattr(FdValue, &t) != 0) return false;
    if (!MakeRawTermios(t, format)) return false;
    if (tcsetattr(FdValue, TCSANOW, &t) != 0) return false;
    ParityOn = format.Parity != 'N';
    return true;
  }

  void SetModemLines(bool dtr, bool rts) override {
    // Pseudo-terminals have no modem lines; the request fails there and that is fine.
    int dtrBit = TIOCM_DTR, rtsBit = TIOCM_RTS;
    ioctl(FdValue, dtr ? TIOCMBIS : TIOCMBIC, &dtrBit);
    ioctl(FdValue, rts ? TIOCMBIS : TIOCMBIC, &rtsBit);
  }

  void SetBreak(bool on) override { ioctl(FdValue, on ? TIOCSBRK : TIOCCBRK); }

  uint8_t ModemStatus() override {
    int lines = 0;
    if (ioctl(FdValue, TIOCMGET, &lines) != 0) return 0;
    uint8_t msr = 0;
    if (lines & TIOCM_CTS) msr |= 0x10;
    if (lines & TIOCM_DSR) msr |= 0x20;
    if (lines & TIOCM_RI) msr |= 0x40;
    if (lines & TIOCM_CD) msr |= 0x80;
    return msr;
  }

  void Write(uint8_t value) override {
    // Non-blocking: a line whose far end does not drain it loses the byte instead of stopping
    // the program, as a UART's line would.
    while (write(FdValue, &value, 1) < 0 && errno == EINTR) {
    }
  }

  void Read(std::vector<TReceivedByte>& received) override {
    uint8_t buffer[512];
    for (;;) {
      ssize_t n = read(FdValue, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) Gone = true;
      if (n == 0) {
        // A raw line with VMIN 0 reads 0 bytes both when it is empty and when it hung up.
        struct pollfd p = {FdValue, POLLIN, 0};
        if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) Gone = true;
      }
      if (n <= 0) return;
      Marks.Decode(buffer, static_cast<size_t>(n), received, ParityOn);
      if (static_cast<size_t>(n) < sizeof buffer) return;
    }
  }

  bool HungUp() const override { return Gone; }

  bool ParityOn = false;

 private:
  bool Gone = false;
  int FdValue;
  TParityMarkDecoder Marks;
};

std::string OpenErrorText(const std::string& path, int error) {
  switch (error) {
    case ENOENT: return path + ": no such device";
    case EACCES:
    case EPERM: return path + ": permission denied (is the user in the dialout group?)";
    case EBUSY:
    case EWOULDBLOCK: return path + ": busy (another program is using it)";
    case ENXIO:
    case ENODEV: return path + ": no device answers there (unplugged?)";
  }
  return path + ": " + std::strerror(error);
}

}  // namespace

bool MakeRawTermios(struct termios& t, const TSerialFormat& format) {
  speed_t speed = 0;
  bool found = false;
  for (const TSpeed& s : Speeds) {
    if (s.Baud == format.Baud) {
      speed = s.Code;
      found = true;
    }
  }
  if (!found) return false;
  // No echo, no line editing, no signals, no flow control, no translation of CR, NL or 0xFF:
  // the memory image holds every byte value. Line errors arrive marked (0xFF 0x00 byte) and a
  // data byte 0xFF doubled, so that the line status can report them.
  t.c_iflag = INPCK | PARMRK;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = CREAD | CLOCAL;  // no HUPCL: DTR stays on when the program ends
  switch (format.DataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  if (format.StopBits == 2) t.c_cflag |= CSTOPB;
  if (format.Parity == 'E') t.c_cflag |= PARENB;
  if (format.Parity == 'O') t.c_cflag |= PARENB | PARODD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return true;
}

void TParityMarkDecoder::Decode(const uint8_t* data, size_t count, std::vector<TReceivedByte>& out,
                                bool parityOn) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t b = data[i];
    switch (State) {
      case 0:
        if (b == 0xFF) {
          State = 1;
        } else {
          out.push_back({b, 0});
        }
        break;
      case 1:
        if (b == 0xFF) {
          out.push_back({0xFF, 0});
          State = 0;
        } else if (b == 0x00) {
          State = 2;
        } else {
          // Not a mark sequence (a host that does not mark): keep both bytes.
          out.push_back({0xFF, 0});
          out.push_back({b, 0});
          State = 0;
        }
        break;
      case 2:
        if (b == 0x00) {
          out.push_back({0x00, static_cast<uint8_t>(LsrBreak | LsrFramingError)});
        } else {
          out.push_back({b, parityOn ? LsrParityError : LsrFramingError});
        }
        State = 0;
        break;
    }
  }
}

std::unique_ptr<TSerialDevice> OpenSerialDevice(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = OpenErrorText(path, errno);
    return nullptr;
  }
  if (!isatty(fd)) {
    close(fd);
    error = path + ": not a serial device";
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    close(fd);
    error = OpenErrorText(path, e);
    return nullptr;
  }
  ioctl(fd, TIOCEXCL);
  auto device = std::make_unique<TTermiosDevice>(fd);
  TSerialFormat initial;
  if (!device->SetFormat(initial)) {
    error = path + ": cannot set the line format: " + std::strerror(errno);
    return nullptr;
  }
  // Bytes left from before the program opened the line belong to nobody.
  tcflush(fd, TCIOFLUSH);
  error.clear();
  return device;
}
