#include "platform/rtl/standardfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_sync_filebuf.h>
#include <iostream>

namespace {

int FirstWriteError = 0;

ssize_t WriteStandardOutput(void*, const char* data, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t n = write(STDOUT_FILENO, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (FirstWriteError == 0) FirstWriteError = n < 0 ? errno : EIO;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free number, which is this one.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

void KeepStandardOutputErrors() {
  static FILE* out = nullptr;
  if (out) return;
  out = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteStandardOutput, nullptr, nullptr});
  if (!out) return;
  // As the C library buffers standard output: by line on a terminal, else in blocks.
  setvbuf(out, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
  std::fflush(stdout);
  stdout = out;
  // Never destroyed: std::cout is flushed at exit after the function's statics are gone.
  static auto* buffer = new __gnu_cxx::stdio_sync_filebuf<char>(out);
  std::cout.rdbuf(buffer);
}

TResult<> FlushStandardOutput() {
  errno = 0;
  std::cout.flush();
  bool flushed = std::fflush(stdout) == 0;
  int reason = FirstWriteError != 0 ? FirstWriteError : errno;
  if (flushed && std::ferror(stdout) == 0 && std::cout.good()) return {};
  return Failure(reason != 0 ? std::strerror(reason) : "write error");
}

int FinishStandardOutput(const char* program, int exitCode) {
  TResult<> flushed = FlushStandardOutput();
  if (flushed || exitCode != 0) return exitCode;
  std::cerr << program << ": standard output: " << flushed.Error() << "\n";
  return 1;
}
