// The host side of the LPT ports: devices and files by descriptor, commands through a pipe.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pc/lpt.h"
#include "platform/rtl/safefile.h"

// Declared here because unistd.h only does so with GNU extensions; StartCommand hands it to the
// command as its environment.
extern char** environ;

// A link to a device counts too, since stat follows links; a path that cannot be examined gives
// false.
bool LptPathIsCharDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Writes everything; a reader that went away gives EPIPE, not the end of the program.
bool WriteAll(int fd, const void* data, size_t size, std::string& error) {
  // A write to a broken pipe raises SIGPIPE in the writing thread, so blocking it here keeps it
  // pending instead of fatal. The caller's mask comes back on the way out, after errors too.
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  const char* p = static_cast<const char*>(data);
  bool ok = true;
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so it is reported as EIO.
      int err = n < 0 ? errno : EIO;
      error = Reason("write", err);
      ok = false;
      if (err == EPIPE) {
        // Take the pending signal so that it does not arrive once it is unblocked.
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);
      }
      break;
    }
    // A write may take only a part: of 10 bytes with 4 taken, the next round offers the remaining
    // 6.
    p += n;
    size -= static_cast<size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

class TFdChannel : public TPrinterChannel {
 public:
  explicit TFdChannel(int fd) : Fd(fd) {}
  ~TFdChannel() override { TFdChannel::Close(); }
  bool Write(const void* data, size_t size) override {
    if (Fd < 0) {
      Error = "the output is closed";
      return false;
    }
    return WriteAll(Fd, data, size, Error);
  }
  bool Close() override {
    if (Fd < 0) return true;
    int r = close(Fd);
    // Cleared whatever close returned: Linux frees the number even on an error, and a second close
    // could hit a descriptor opened since.
    Fd = -1;
    if (r != 0) Error = Reason("close", errno);
    return r == 0;
  }

 private:
  int Fd;
};

// A print command's standard input; closing it waits for the command and reports how it ended.
class TCommandChannel : public TFdChannel {
 public:
  TCommandChannel(int fd, pid_t pid) : TFdChannel(fd), Pid(pid) {}
  ~TCommandChannel() override { TCommandChannel::Close(); }
  bool Close() override {
    if (Pid < 0) return true;
    // The pipe has to close before the wait: a command that reads to the end of its input would
    // otherwise never finish, and neither would waitpid.
    TFdChannel::Close();
    int status = 0;
    while (waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
    }
    Pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    Error = WIFEXITED(status) ? "the print command ended with code " + std::to_string(WEXITSTATUS(status))
                              : "the print command was stopped";
    return false;
  }

 private:
  pid_t Pid;
};

// A file that collects printouts: each one is appended, and one that cannot be finished is cut
// off again, so the file holds only whole printouts.
class TAppendChannel : public TFdChannel {
 public:
  TAppendChannel(int fd, off_t start) : TFdChannel(fd), Fd(fd), Start(start) {}
  ~TAppendChannel() override { TAppendChannel::Close(); }
  bool Write(const void* data, size_t size) override {
    if (Failed) return false;
    Failed = !TFdChannel::Write(data, size);
    return !Failed;
  }
  bool Close() override {
    if (Fd < 0) return !Failed;
    // A disk that fills while the data is written back tells so only here.
    if (!Failed && fsync(Fd) != 0) {
      Error = Reason("write", errno);
      Failed = true;
    }
    if (Failed) CutOff();
    bool closed = TFdChannel::Close();
    Fd = -1;
    return closed && !Failed;
  }
  // Closing a failed printout cuts it off.
  void Abandon() override {
    Failed = true;
    TAppendChannel::Close();
  }

 private:
  void CutOff() {
    if (ftruncate(Fd, Start) != 0 && Error.empty()) Error = Reason("the printout cannot be taken back", errno);
  }
  int Fd;
  off_t Start;
  bool Failed = false;
};

// A print file through the safe save: it takes its name only when it is complete.
class TSafeFileChannel : public TPrinterChannel {
 public:
  bool Open(const std::string& dosName, TNamedBy namedBy, bool replace, std::string& error) {
    TResult<> created = File.Create(dosName, 1 << 16, namedBy);
    if (!created) error = created.Error();
    if (!replace) File.NeverReplace();
    return created.Ok();
  }
  bool Write(const void* data, size_t size) override {
    if (Done) {
      Error = "the output is closed";
      return false;
    }
    File.Stream().Write(data, size);
    if (File.Stream().Ok()) return true;
    Error = File.Stream().ErrorText;
    return false;
  }
  bool Close() override {
    if (Done) return Error.empty();
    Done = true;
    TResult<> committed = File.Commit();
    // The safe save names its file in its reason; a channel's reason is the what alone, as the
    // printer layer names the output itself ("PDF12.PDF: File exists", not the name twice).
    if (!committed) {
      const std::string named = File.Path() + ": ";
      Error = committed.Error().rfind(named, 0) == 0 ? committed.Error().substr(named.size()) : committed.Error();
    }
    return committed.Ok();
  }
  void Abandon() override {
    Done = true;
    File.Abandon();
  }

 private:
  TSafeFile File;
  bool Done = false;
};

// Opened without waiting: a FIFO that nobody reads would hold the program.
int OpenForWriting(const std::string& path, int flags, std::string& error) {
  int fd = open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = errno == ENXIO ? path + ": no program reads from this pipe" : Reason(path, errno);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::unique_ptr<TPrinterChannel> OpenDevice(const std::string& path, std::string& error) {
  int fd = OpenForWriting(path, 0, error);
  if (fd < 0) return nullptr;
  // Opened without O_TRUNC, so a file where a device should be is untouched.
  struct stat st;
  if (fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
    close(fd);
    error = path + ": is a file, not a device";
    return nullptr;
  }
  return std::make_unique<TFdChannel>(fd);
}

std::unique_ptr<TPrinterChannel> OpenCollectingFile(const std::string& path, std::string& error) {
  int fd = OpenForWriting(path, O_CREAT | O_APPEND, error);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::make_unique<TFdChannel>(fd);
  return std::make_unique<TAppendChannel>(fd, st.st_size);
}

std::unique_ptr<TPrinterChannel> StartCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "no print command given";
    return nullptr;
  }
  int fds[2];
  // Both ends close on exec, or the command would hold the write end itself and never see its
  // input end. The copy that dup2 makes as descriptor 0 stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = Reason("pipe", errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // The command's own output would write over the program's screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value here, not errno.
  int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the read end still open here, writing after the command has gone would fill the pipe and
  // block instead of giving EPIPE.
  close(fds[0]);
  if (r != 0) {
    close(fds[1]);
    error = Reason(args[0], r);
    return nullptr;
  }
  return std::make_unique<TCommandChannel>(fds[1], pid);
}

}  // namespace

std::unique_ptr<TPrinterChannel> OpenLptTarget(const TLptTarget& target, std::string& error) {
  switch (target.Kind) {
    case TLptKind::Device: return OpenDevice(target.Path, error);
    case TLptKind::File: return OpenCollectingFile(target.Path, error);
    case TLptKind::Command: return StartCommand(target.Args, error);
  }
  return nullptr;
}

std::unique_ptr<TPrinterChannel> StandardOutputChannel(std::string& error) {
  int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) {
    error = Reason("standard output", errno);
    return nullptr;
  }
  return std::make_unique<TFdChannel>(fd);
}

std::unique_ptr<TPrinterChannel> CreatePrintFile(const std::string& dosName, TNamedBy namedBy, std::string& error) {
  auto channel = std::make_unique<TSafeFileChannel>();
  if (!channel->Open(dosName, namedBy, true, error)) return nullptr;
  return channel;
}

std::unique_ptr<TPrinterChannel> CreateNewPrintFile(const std::string& dosName, std::string& error) {
  auto channel = std::make_unique<TSafeFileChannel>();
  if (!channel->Open(dosName, TNamedBy::Program, false, error)) return nullptr;
  return channel;
}
