/*
 * Opens a host file for reading only after its type has been checked, and offers it as a
 * descriptor, as a bounded string or as a stream. The string and stream readers both go through
 * the one open function, so they refuse the same files with the same words.
 */
#include "platform/rtl/readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstring>

std::string NotRegularReason(unsigned mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

TResult<int> OpenRegularFile(const std::string& hostPath) {
  // Looked at before the open, so that no device is opened (opening some has effects); opened
  // without waiting and looked at again, in case the name was replaced in between.
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return Failure(std::strerror(errno));
  if (std::string reason = NotRegularReason(st.st_mode); !reason.empty()) return Failure(reason);
  // O_NOCTTY keeps a terminal from becoming the controlling one; O_CLOEXEC keeps the descriptor
  // out of programs started by exec.
  int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(std::strerror(errno));
  std::string reason = fstat(fd, &st) != 0 ? std::strerror(errno) : NotRegularReason(st.st_mode);
  // Not waiting served only the open, so callers get an ordinary blocking descriptor.
  if (reason.empty() && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) reason = std::strerror(errno);
  if (!reason.empty()) {
    close(fd);
    return Failure(reason);
  }
  return fd;
}

TResult<std::string> ReadSmallFile(const std::string& hostPath, size_t maxBytes) {
  TResult<int> file = OpenRegularFile(hostPath);
  if (!file) return Failure(file.Error());
  std::string bytes, reason;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(file.Value(), buffer, sizeof buffer);
    // A signal interrupted the read before any data came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) reason = std::strerror(errno);
    if (got <= 0) break;
    // Tested before appending, so bytes never outgrows maxBytes. A file of exactly that size
    // passes.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      reason = "larger than " + std::to_string(maxBytes) + " bytes";
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(file.Value());
  if (!reason.empty()) return Failure(reason);
  return bytes;
}

TFileIn::TFileIn(const std::string& hostPath) : std::istream(nullptr) {
  TResult<int> file = OpenRegularFile(hostPath);
  if (!file) {
    Error = file.Error();
    setstate(std::ios::failbit);
    return;
  }
  // The buffer owns the descriptor and closes it.
  Buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(file.Value(), std::ios::in | std::ios::binary);
  // The stream began without a buffer and so in a bad state; setting one also clears the state.
  rdbuf(Buffer.get());
}

// Buffer is destroyed before the istream base, which must not keep a pointer to it.
TFileIn::~TFileIn() { rdbuf(nullptr); }
