#include "platform/rtl/dosfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <random>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/bufstream.h"

namespace {

std::string DriveDirectory(char drive) {
  std::string variable = std::string("NEREOLOG_DRIVE_") + static_cast<char>(std::toupper(drive));
  if (const char* configured = std::getenv(variable.c_str()); configured && *configured) return configured;
  if (std::toupper(drive) == 'C') {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
  }
  return "/";
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The entry of a directory whose name equals the given one but for case, or the name as given.
std::string MatchInDirectory(const std::string& directory, const std::string& name) {
  std::string spelled = directory.empty() ? name : (directory == "/" ? "/" + name : directory + "/" + name);
  if (name == "." || name == ".." || Exists(spelled)) return spelled;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return spelled;
  std::string found = spelled;
  while (dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) {
      found = directory.empty() ? entry->d_name : (directory == "/" ? "/" : directory + "/") + entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

bool WildcardFrom(const char* p, const char* n) {
  for (; *p; ++p, ++n) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      for (const char* rest = n;; ++rest) {
        if (WildcardFrom(p + 1, rest)) return true;
        if (*rest == 0) return false;
      }
    }
    if (*n == 0) return false;
    if (*p != '?' && std::toupper(static_cast<unsigned char>(*p)) != std::toupper(static_cast<unsigned char>(*n)))
      return false;
  }
  return *n == 0;
}

}  // namespace

std::string HostPath(const std::string& dosName) {
  std::string path = dosName;
  std::string root;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    root = DriveDirectory(path[0]);
    path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = "/" + path;
    path = root + path;
  } else if (path.find('\\') != std::string::npos && path.find('/') == std::string::npos) {
    std::replace(path.begin(), path.end(), '\\', '/');
  }
  // Walk the parts, matching each one that does not exist as spelled.
  std::string result = path.starts_with("/") ? "/" : "";
  size_t start = result.size();
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty()) result = MatchInDirectory(result, part);
    start = end + 1;
  }
  return result.empty() ? path : result;
}

std::string DataFilePathFrom(const std::string& dosName, const std::string& programDirectory) {
  std::string here = HostPath(dosName);
  if (FileExists(here) || dosName.find_first_of("/\\:") != std::string::npos || programDirectory.empty())
    return here;
  std::string directory = programDirectory.back() == '/' ? programDirectory : programDirectory + "/";
  for (const std::string& place : {directory, directory + "../share/nereolog/"}) {
    std::string candidate = HostPath(place + dosName);
    if (FileExists(candidate)) return candidate;
  }
  return here;
}

std::string DataFilePath(const std::string& dosName) {
  char program[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  std::string directory = n > 0 ? std::string(program, static_cast<size_t>(n)) : "";
  directory.erase(directory.find_last_of('/') + 1);
  return DataFilePathFrom(dosName, directory);
}

std::string NameAndExtension(const std::string& path) {
  size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  return WildcardFrom(pattern.c_str(), name.c_str());
}

std::vector<TDirEntry> ListDirectory(const std::string& directory, const std::string& pattern) {
  std::vector<TDirEntry> entries;
  std::string host = HostPath(directory.empty() ? "." : directory);
  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) return entries;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == ".") continue;
    struct stat st;
    if (stat((host + "/" + name).c_str(), &st) != 0) continue;
    bool isDir = S_ISDIR(st.st_mode);
    if (!isDir && !(S_ISREG(st.st_mode) && WildcardMatch(pattern, name))) continue;
    entries.push_back({name, isDir, static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtime)});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const TDirEntry& a, const TDirEntry& b) { return a.Name < b.Name; });
  return entries;
}

bool FileExists(const std::string& dosName) { return Exists(HostPath(dosName)); }

TFileStamp FileStamp(const std::string& dosName) {
  struct stat st;
  if (stat(HostPath(dosName).c_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool SameFile(const std::string& dosName1, const std::string& dosName2) {
  TFileStamp one = FileStamp(dosName1), two = FileStamp(dosName2);
  return one.Size >= 0 && two.Size >= 0 && one.Device == two.Device && one.Inode == two.Inode;
}

bool DeleteFile(const std::string& dosName) { return unlink(HostPath(dosName).c_str()) == 0; }

bool FileInfo(const std::string& dosName, TDirEntry& info) {
  std::string host = HostPath(dosName);
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return false;
  info = {NameAndExtension(host), S_ISDIR(st.st_mode), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtime)};
  return true;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// A temporary of a save that nobody writes any more: left by a program that crashed or was
// killed. A writer keeps its temporary locked and fresh, so a file that is old and can be
// locked is stale.
constexpr time_t StaleTemporaryAge = 60;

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
std::string FolderOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
}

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

TResult<> WriteToDevice(const std::string& target, size_t bufferSize,
                        const std::function<void(TStream&)>& write) {
  int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(target + ": " + std::strerror(errno));
  TBufStream out(fd, bufferSize);
  if (out.Ok()) write(out);
  out.Close();
  if (!out.Ok()) return Failure(target + ": " + out.ErrorText);
  return {};
}

}  // namespace

// A large file (an export of a whole logbook) goes to the disk while it is made, in steps of this.
constexpr size_t WritebackStep = 8 << 20;

TResult<> SaveFileSafely(const std::string& dosName, size_t bufferSize,
                         const std::function<void(TStream&)>& write) {
  std::string target = HostPath(dosName);
  // Follow a link, so that the file it points to is replaced and the link stays.
  char resolved[PATH_MAX];
  bool replacing = false;
  mode_t mode = 0;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure(target + ": is a directory");
    if (access(target.c_str(), W_OK) != 0) return Failure(target + ": " + std::strerror(errno));
    // A device or a pipe (/dev/null, /dev/stdout, a printer) is written to, never replaced by a
    // file renamed over it.
    if (!S_ISREG(st.st_mode)) return WriteToDevice(target, bufferSize, write);
    if (realpath(target.c_str(), resolved) != nullptr) target = resolved;
    mode = st.st_mode & 07777;
    replacing = true;
  }
  std::string directory = FolderOf(target);
  RemoveStaleTemporaries(directory, NameAndExtension(target));
  std::string temporary;
  int fd = CreateTemporary(target, temporary);
  if (fd < 0) return Failure(directory + ": no new file can be made there (" + std::strerror(errno) + ")");
  if (replacing) fchmod(fd, mode);
  {
    TBufStream out(fd, bufferSize);
    out.WriteBackEvery(WritebackStep);
    if (out.Ok()) write(out);
    if (out.Ok()) out.Close(true);
    if (!out.Ok()) {
      std::string reason = target + ": " + out.ErrorText;
      out.Close();
      unlink(temporary.c_str());
      return Failure(reason);
    }
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    std::string reason = target + ": " + std::strerror(errno);
    unlink(temporary.c_str());
    return Failure(reason);
  }
  // Make the rename itself durable.
  int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return {};
}

namespace {
// Where the extension's dot is in a name, or npos for a name without one.
size_t ExtensionDot(const std::string& dosName) {
  size_t nameStart = dosName.find_last_of("/\\:") + 1;  // npos + 1 == 0
  size_t dot = dosName.rfind('.');
  return dot != std::string::npos && dot >= nameStart ? dot : std::string::npos;
}
}  // namespace

std::string ExtensionOf(const std::string& dosName) {
  size_t dot = ExtensionDot(dosName);
  if (dot == std::string::npos) return "";
  std::string upper = dosName.substr(dot + 1);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string WithExtension(const std::string& dosName, const std::string& extension) {
  size_t dot = ExtensionDot(dosName);
  if (dot == std::string::npos) return dosName + "." + extension;
  std::string own = dosName.substr(dot + 1);
  bool lower = std::none_of(own.begin(), own.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }) &&
               std::any_of(own.begin(), own.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  std::string replaced = extension;
  if (lower)
    for (char& c : replaced) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return dosName.substr(0, dot + 1) + replaced;
}

std::string BackupName(const std::string& dosName) {
  return ExtensionOf(dosName) == "BAK" ? "" : WithExtension(dosName, "BAK");
}

TResult<> KeepBackupCopy(const std::string& dosName) {
  std::string backupName = BackupName(dosName);
  if (backupName.empty()) return {};
  std::string source = HostPath(dosName);
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0 && errno == ENOENT) return {};
  if (in < 0) return Failure(source + ": " + std::strerror(errno));
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return {};
  }
  std::string backup = HostPath(backupName);
  std::string directory = FolderOf(backup);
  RemoveStaleTemporaries(directory, NameAndExtension(backup));
  std::string temporary;
  int out = CreateTemporary(backup, temporary);
  if (out < 0) {
    std::string reason = directory + ": no new file can be made there (" + std::strerror(errno) + ")";
    close(in);
    return Failure(reason);
  }
  fchmod(out, st.st_mode & 07777);
  std::string reason;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) reason = source + ": " + std::strerror(errno);
    if (got <= 0) break;
    for (ssize_t done = 0; done < got && reason.empty();) {
      ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) reason = backup + ": " + std::strerror(errno);
      else done += put;
    }
    if (!reason.empty()) break;
  }
  if (reason.empty() && fsync(out) != 0) reason = backup + ": " + std::strerror(errno);
  close(out);
  close(in);
  if (reason.empty() && rename(temporary.c_str(), backup.c_str()) != 0) reason = backup + ": " + std::strerror(errno);
  if (reason.empty()) return {};
  unlink(temporary.c_str());
  return Failure(reason);
}
