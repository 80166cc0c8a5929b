/*
 * Maps DOS-style names to host paths and does the file work of the program on them. HostPath is
 * the centre: it replaces a drive letter by a directory, turns backslashes round and matches each
 * part of the path against the disk without regard to case. Most functions that take a DOS name
 * pass it through there before they call the host. On top of that stand the search for data files
 * beside the program, directory listings, file identity and the backup copy made under a BAK name.
 */
#include "platform/rtl/dosfiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/safefile.h"

namespace {

// The drive's own variable wins, then HOME for C, then the root; an empty variable counts as
// unset. Both 'c' and 'C' look up NEREOLOG_DRIVE_C.
std::string DriveDirectory(char drive) {
  std::string variable = std::string("NEREOLOG_DRIVE_") + static_cast<char>(std::toupper(drive));
  if (const char* configured = std::getenv(variable.c_str()); configured && *configured) return configured;
  if (std::toupper(drive) == 'C') {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
  }
  return "/";
}

// lstat looks at the name itself, so a symbolic link whose target is missing still exists here.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The sizes are compared first because std::equal walks b for the length of a.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The entry of a directory whose name equals the given one but for case, or the name as given.
std::string MatchInDirectory(const std::string& directory, const std::string& name) {
  std::string spelled = directory.empty() ? name : (directory == "/" ? "/" + name : directory + "/" + name);
  // An exact spelling wins over any other case, and the directory is read only when there is none.
  if (name == "." || name == ".." || Exists(spelled)) return spelled;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return spelled;
  // Without a match the name stays as given, so a file yet to be created gets the caller's
  // spelling. If several entries differ only in case, the first that readdir returns is taken.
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

// Matches without regard to case; '?' stands for exactly one character, '*' for any number.
// "*.log" finds "a.b.LOG" by trying the tails "a.b.LOG", ".b.LOG" and "b.LOG" before ".LOG" fits.
// A dot has no special role: "*.*" does not match "README".
bool WildcardFrom(const char* p, const char* n) {
  for (; *p; ++p, ++n) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      // The empty tail at the terminator is tried too, which lets a '*' at the end match nothing.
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

// With HOME=/home/u and no variable for the drive, "C:\LOGS\DIVE.LOG" becomes
// "/home/u/LOGS/DIVE.LOG", and then "/home/u/logs/dive.log" if the disk spells it so.
std::string HostPath(const std::string& dosName) {
  std::string path = dosName;
  std::string root;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    root = DriveDirectory(path[0]);
    path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    // "C:DIVE.LOG" is taken from the drive's directory, as there is no current directory per
    // drive.
    if (path.empty() || path[0] != '/') path = "/" + path;
    path = root + path;
  } else if (path.find('\\') != std::string::npos && path.find('/') == std::string::npos) {
    // A name that holds both kinds of slash keeps its backslashes, which are ordinary characters
    // in a host name.
    std::replace(path.begin(), path.end(), '\\', '/');
  }
  // Walk the parts, matching each one that does not exist as spelled.
  std::string result = path.starts_with("/") ? "/" : "";
  size_t start = result.size();
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    // Skipping empty parts removes doubled slashes, such as those of "//x" from the drive
    // directory "/".
    if (!part.empty()) result = MatchInDirectory(result, part);
    start = end + 1;
  }
  return result.empty() ? path : result;
}

std::string DistributionFilePathFrom(const std::string& dosName, const std::string& programDirectory) {
  // Only a bare name is looked up among the shipped files; one with a folder or drive gives "".
  if (dosName.find_first_of("/\\:") != std::string::npos || programDirectory.empty()) return "";
  std::string directory = programDirectory.back() == '/' ? programDirectory : programDirectory + "/";
  for (const std::string& place : {directory, directory + "../share/nereolog/"}) {
    std::string candidate = HostPath(place + dosName);
    if (FileExists(candidate)) return candidate;
  }
  return "";
}

std::string DataFilePathFrom(const std::string& dosName, const std::string& programDirectory) {
  std::string here = HostPath(dosName);
  if (FileExists(here)) return here;
  std::string shipped = DistributionFilePathFrom(dosName, programDirectory);
  // When neither place has the file, the caller gets the path of its own name, to create it or to
  // report it.
  return shipped.empty() ? here : shipped;
}

namespace {
std::string ProgramDirectory() {
  std::string directory = ProgramFile();
  // Without a slash, npos + 1 is 0 and the whole string goes; the empty result makes the lookup of
  // shipped files answer "".
  directory.erase(directory.find_last_of('/') + 1);
  return directory;
}
}  // namespace

std::string DistributionFilePath(const std::string& dosName) {
  return DistributionFilePathFrom(dosName, ProgramDirectory());
}

std::string ProgramFile() {
  char program[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  return n > 0 ? std::string(program, static_cast<size_t>(n)) : "";
}

std::string DataFilePath(const std::string& dosName) { return DataFilePathFrom(dosName, ProgramDirectory()); }

std::string NameAndExtension(const std::string& path) {
  size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  return WildcardFrom(pattern.c_str(), name.c_str());
}

// Directories are listed whatever the pattern, ".." included; files must be regular and match. An
// unreadable directory gives an empty list.
std::vector<TDirEntry> ListDirectory(const std::string& directory, const std::string& pattern) {
  std::vector<TDirEntry> entries;
  std::string host = HostPath(directory.empty() ? "." : directory);
  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) return entries;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == ".") continue;
    struct stat st;
    // stat follows links, so a link is listed as what it points to, and one without a target is
    // left out.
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

// Returns the first objection, or "" if there is none. The folder is checked as well because
// whoever may write there can replace the file; it may belong to root, the file may not unless
// root runs the program. Mode 0664 is refused for its group write bit.
std::string NotOwnFileReason(const std::string& hostPath) {
  const std::string folder = FolderOf(hostPath);
  const std::pair<const std::string*, bool> checks[] = {{&hostPath, false}, {&folder, true}};
  for (const auto& [path, rootMayOwn] : checks) {
    struct stat st;
    if (stat(path->c_str(), &st) != 0) return *path + ": " + std::strerror(errno);
    if (st.st_uid != geteuid() && !(rootMayOwn && st.st_uid == 0)) return *path + " belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return *path + " is writable by others";
  }
  return "";
}

bool IsSymbolicLink(const std::string& dosName) {
  struct stat st;
  return lstat(HostPath(dosName).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TFileStamp FileStamp(const std::string& dosName) {
  struct stat st;
  if (stat(HostPath(dosName).c_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool SameFile(const std::string& dosName1, const std::string& dosName2) {
  TFileStamp one = FileStamp(dosName1), two = FileStamp(dosName2);
  // Device and inode identify the file itself, so two spellings, a link and its target, or two
  // hard links count as the same.
  return one.Size >= 0 && two.Size >= 0 && one.Device == two.Device && one.Inode == two.Inode;
}

// unlink removes a symbolic link, not the file it points to.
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

// With the signal ignored, a write past the limit fails with an error that the caller can report,
// where the default action would end the process. The setting holds for the whole process.
void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {
// Where the extension's dot is in a name, or npos for a name without one.
size_t ExtensionDot(const std::string& dosName) {
  size_t nameStart = dosName.find_last_of("/\\:") + 1;  // npos + 1 == 0
  size_t dot = dosName.rfind('.');
  // A dot in a folder's name does not count: in "logs.d/dive" the dot is at 4 and the name starts
  // at 7.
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

// The new extension is lowered if the old one has lower-case letters and no capitals: with "BAK",
// "dive.log" becomes "dive.bak", but "dive.Log" and "dive.123" get ".BAK".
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
  // A BAK file would be its own backup, so it has none.
  return ExtensionOf(dosName) == "BAK" ? "" : WithExtension(dosName, "BAK");
}

// Success can also mean that nothing was copied: the name is a BAK file, is missing, or is not a
// regular file.
TResult<> KeepBackupCopy(const std::string& dosName) {
  std::string backupName = BackupName(dosName);
  if (backupName.empty()) return {};
  std::string source = HostPath(dosName);
  struct stat st;
  if (stat(source.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return Failure(source + ": " + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return {};
  // The backup is a file of the logbook's folder: a link at its name is replaced, never followed.
  return CopyFileSafely(source, HostPath(backupName), TNamedBy::Program);
}
