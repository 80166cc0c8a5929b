#include "platform/rtl/safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/readfile.h"

namespace {

// A temporary of a save that nobody writes any more: left by a program that crashed or was
// killed. A writer keeps its temporary locked and fresh, so a file that is old and can be
// locked is stale.
constexpr time_t StaleTemporaryAge = 60;

// A large file (an export of a whole logbook) goes to the disk while it is made, in steps of this.
constexpr size_t WritebackStep = 8 << 20;

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  return entry.size() >= name.size() + 4 && entry.compare(0, name.size() + 1, name + ".") == 0 &&
         entry.ends_with(TemporarySuffix);
}

void RemoveStaleTemporaries(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  time_t now = time(nullptr);
  while (dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    std::string path = directory + "/" + entry->d_name;
    // Never through a link, and only our own regular files.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        now - st.st_mtime > StaleTemporaryAge && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat named;
      // Unlink only when the name still is this file.
      if (lstat(path.c_str(), &named) == 0 && named.st_ino == st.st_ino && named.st_dev == st.st_dev)
        unlink(path.c_str());
    }
    close(fd);
  }
  closedir(dir);
}

// Creates a new file of a unique name beside the target, never through a link and never over an
// existing file, and keeps it locked while it is written. Returns the descriptor, or -1.
int CreateTemporary(const std::string& target, std::string& temporary) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static std::mt19937_64 random(std::random_device{}() ^ (static_cast<uint64_t>(getpid()) << 32));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string unique;
    for (uint64_t bits = random(), i = 0; i < 8; ++i, bits >>= 6) unique += digits[bits % 62];
    temporary = target + "." + unique + TemporarySuffix;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Renames a file to a name that no file has; false (errno EEXIST) when one is there. Where the
// file system cannot rename without replacing, a hard link gives the name, else a look first.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) return false;
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

TSafeFile::TSafeFile() = default;
TSafeFile::~TSafeFile() { Abandon(); }

TResult<> TSafeFile::Create(const std::string& dosName, size_t bufferSize, TNamedBy namedBy) {
  Abandon();
  Target = HostPath(dosName);
  bool replacing = false;
  struct stat st;
  if (namedBy == TNamedBy::User ? stat(Target.c_str(), &st) == 0 : lstat(Target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure(Target + ": is a directory");
    if (S_ISREG(st.st_mode)) {
      if (access(Target.c_str(), W_OK) != 0) return Failure(Reason(Target, errno));
      replacing = true;
    } else if (namedBy == TNamedBy::User) {
      // A device or a pipe (/dev/null, /dev/stdout, a printer) is written to, never replaced by a
      // file renamed over it.
      Fd = open(Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (Fd < 0) return Failure(Reason(Target, errno));
      Out = std::make_unique<TBufStream>(Fd, bufferSize);
      return {};
    }
    // A program's own file: whatever else is at its name (a link, a pipe) is replaced.
  }
  // Replace the file a link of the user's points to, so that the link stays.
  char resolved[PATH_MAX];
  if (replacing && namedBy == TNamedBy::User && realpath(Target.c_str(), resolved) != nullptr) Target = resolved;
  std::string directory = FolderOf(Target);
  RemoveStaleTemporaries(directory, NameAndExtension(Target));
  Fd = CreateTemporary(Target, Temporary);
  if (Fd < 0) {
    int err = errno;
    Temporary.clear();
    return Failure(directory + ": no new file can be made there (" + std::strerror(err) + ")");
  }
  if (replacing) fchmod(Fd, st.st_mode & 07777);
  Out = std::make_unique<TBufStream>(Fd, bufferSize);
  Out->WriteBackEvery(WritebackStep);
  return {};
}

TStream& TSafeFile::Stream() { return *Out; }

void TSafeFile::SetMode(uint32_t mode) {
  if (Out && !Temporary.empty()) fchmod(Fd, static_cast<mode_t>(mode & 07777));
}

TResult<> TSafeFile::Commit() {
  if (!Out) return Failure(Target + ": the file is not open");
  if (Out->Ok()) Out->Close(!Temporary.empty());
  std::string reason = Out->Ok() ? "" : Target + ": " + Out->ErrorText;
  Out->Close();
  Out.reset();
  Fd = -1;
  if (reason.empty() && !Temporary.empty() &&
      !(KeepExisting ? RenameNoReplace(Temporary, Target) : rename(Temporary.c_str(), Target.c_str()) == 0))
    reason = Reason(Target, errno);
  if (!Temporary.empty() && !reason.empty()) unlink(Temporary.c_str());
  bool renamed = !Temporary.empty() && reason.empty();
  Temporary.clear();
  if (!reason.empty()) return Failure(reason);
  if (renamed) {
    // Make the rename itself durable.
    int dirFd = open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      fsync(dirFd);
      close(dirFd);
    }
  }
  return {};
}

void TSafeFile::Abandon() {
  if (Out) {
    Out->Close();
    Out.reset();
  }
  Fd = -1;
  if (!Temporary.empty()) unlink(Temporary.c_str());
  Temporary.clear();
}

TResult<> SaveFileSafely(const std::string& dosName, size_t bufferSize,
                         const std::function<void(TStream&)>& write, TNamedBy namedBy) {
  TSafeFile file;
  if (TResult<> created = file.Create(dosName, bufferSize, namedBy); !created) return created;
  if (file.Stream().Ok()) write(file.Stream());
  return file.Commit();
}

TResult<> CopyFileSafely(const std::string& from, const std::string& to, TNamedBy namedBy) {
  std::string source = HostPath(from);
  // Only a regular file is copied: nothing waits on a pipe.
  TResult<int> opened = OpenRegularFile(source);
  if (!opened) return Failure(source + ": " + opened.Error());
  const int in = opened.Value();
  struct stat st;
  if (fstat(in, &st) != 0) {
    close(in);
    return Failure(Reason(source, errno));
  }
  TSafeFile out;
  TResult<> done = out.Create(to, 1 << 16, namedBy);
  if (done) {
    out.SetMode(st.st_mode);
    char buffer[65536];
    std::string reason;
    for (;;) {
      ssize_t got = read(in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) reason = Reason(source, errno);
      if (got <= 0) break;
      out.Stream().Write(buffer, static_cast<size_t>(got));
      if (!out.Stream().Ok()) break;
    }
    done = reason.empty() ? out.Commit() : TResult<>(Failure(reason));
  }
  close(in);
  return done;
}
