// The host side of the LPT ports: devices and files by descriptor, commands through a pipe.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/rtl/dosfiles.h"
#include "platform/pc/lpt.h"

extern char** environ;

bool LptPathIsCharDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Writes everything; a reader that went away gives EPIPE, not the end of the program.
bool WriteAll(int fd, const void* data, size_t size, std::string& error) {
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

std::unique_ptr<TPrinterChannel> OpenFd(const std::string& path, int flags, std::string& error) {
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = Reason(path, errno);
    return nullptr;
  }
  return std::make_unique<TFdChannel>(fd);
}

std::unique_ptr<TPrinterChannel> StartCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "no print command given";
    return nullptr;
  }
  int fds[2];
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
  int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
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
    case TLptKind::Device: return OpenFd(target.Path, O_WRONLY, error);
    case TLptKind::File: return OpenFd(target.Path, O_WRONLY | O_CREAT | O_APPEND, error);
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

std::unique_ptr<TPrinterChannel> CreatePrintFile(const std::string& dosName, std::string& error) {
  return OpenFd(HostPath(dosName), O_WRONLY | O_CREAT | O_TRUNC, error);
}
