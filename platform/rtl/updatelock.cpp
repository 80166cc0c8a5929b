#include "platform/rtl/updatelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/rtl/dosfiles.h"

namespace {

bool NoLocksHere(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL; }

}  // namespace

TResult<> TUpdateLock::Lock(const std::string& dosName, int waitMs, const std::function<void()>& waiting) {
  Unlock();
  std::string path = HostPath(dosName);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  bool told = false;
  for (;;) {
    struct stat named;
    bool exists = stat(path.c_str(), &named) == 0;
    std::string locked = exists ? path : FolderOf(path);
    // Non-blocking, so that opening a pipe to lock it does not wait for a writer.
    int fd = open(locked.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (exists && errno == ENOENT) continue;  // removed in between: look again
      return Failure(locked + ": " + std::strerror(errno));
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      if (err == EINTR) continue;
      if (NoLocksHere(err)) {
        close(fd);
        return {};
      }
      if (err != EWOULDBLOCK) {
        close(fd);
        return Failure(locked + ": " + std::strerror(err));
      }
      if (!told && waiting) waiting();
      told = true;
      if (waitMs < 0) {
        if (flock(fd, LOCK_EX) == 0) break;
        continue;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        close(fd);
        return Failure(path + ": another program is writing it");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The lock counts only while the name still is the file (or still is no file) it was won on.
    struct stat held, now;
    bool nowExists = stat(path.c_str(), &now) == 0;
    fstat(fd, &held);
    if (exists ? nowExists && now.st_dev == held.st_dev && now.st_ino == held.st_ino : !nowExists) {
      Fd = fd;
      return {};
    }
    close(fd);
  }
}

void TUpdateLock::Unlock() {
  if (Fd < 0) return;
  close(Fd);  // the last descriptor of the lock: it goes with it
  Fd = -1;
}
