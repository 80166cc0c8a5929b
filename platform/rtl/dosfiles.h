// DOS file names on the host.
//
// The programs spell names as DOS did ("QD.DSK", "QdREAL.TAB", "C:\NEREOLOG\DIVES.LOG"). A drive
// letter maps to a host directory through the drive table (NEREOLOG_DRIVE_C, ...; C: is the home
// directory unless configured), backslashes become slashes, and each part of the path that does
// not exist as spelled is matched case-insensitively in its directory. Host paths pass unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/result.h"
#include "platform/rtl/stream.h"

std::string HostPath(const std::string& dosName);

// The running program's file on the host; "" when the host does not tell.
std::string ProgramFile();

// The host path of one of the distribution's data files (language files, tables, pictures): the
// working directory's copy, else the one beside the running program (a copy of the distribution
// started from another directory), else the one in ../share/nereolog from the program's
// directory (an installed package, under any prefix), else the working directory's name, so
// that a message names it there.
std::string DataFilePath(const std::string& dosName);
// The same with the program's directory given (tests).
std::string DataFilePathFrom(const std::string& dosName, const std::string& programDirectory);
// The distribution's own copy of a data file, whatever the working directory holds: beside the
// program, else in ../share/nereolog from its directory; "" when neither has it.
std::string DistributionFilePath(const std::string& dosName);
std::string DistributionFilePathFrom(const std::string& dosName, const std::string& programDirectory);

// The name and extension of a path, without drive or directory ("C:\LOGS\DIVES.LOG" -> "DIVES.LOG").
std::string NameAndExtension(const std::string& path);
// The folder of a host path: "." for a bare name, "/" for a name in the root ("/a/b" -> "/a").
std::string FolderOf(const std::string& hostPath);

// DOS wildcard match, case-insensitive ("*.LOG" matches "dives.log").
bool WildcardMatch(const std::string& pattern, const std::string& name);

struct TDirEntry {
  std::string Name;
  bool IsDirectory = false;
  int64_t Size = 0;
  int64_t ModifiedTime = 0;  // host seconds since the epoch
};

// Files of a directory matching a wildcard, and all its subdirectories; sorted by name.
std::vector<TDirEntry> ListDirectory(const std::string& directory, const std::string& pattern);

bool FileExists(const std::string& dosName);
// Whether a host file and the folder it is in are the user's own: "" when the file is owned by
// the user (the folder by the user or root) and neither may be written by group or others, else
// why not ("... is writable by others", "... belongs to another user", the reason it cannot be
// looked at). Settings that may run commands are taken only from such a file.
std::string NotOwnFileReason(const std::string& hostPath);
// Whether the name is a symbolic link (dangling or not): a file the program names of its own
// accord is not read through one (platform/rtl/safefile.h).
bool IsSymbolicLink(const std::string& dosName);

// What tells one version of a file from the next: a save makes a new file (another inode) and a
// write in place changes the size or the time of the last change.
struct TFileStamp {
  uint64_t Device = 0, Inode = 0;
  int64_t Size = -1;  // -1: no such file
  int64_t ChangedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStamp(const std::string& dosName);
// Both names are one existing file, also through a symbolic or a hard link.
bool SameFile(const std::string& dosName1, const std::string& dosName2);
bool DeleteFile(const std::string& dosName);
bool FileInfo(const std::string& dosName, TDirEntry& info);
std::string CurrentDirectory();

// The extension of a name in upper case ("" for none), and the name with its extension replaced
// by an upper-case one (lower-case when the name's own extension is) or the extension added.
std::string ExtensionOf(const std::string& dosName);
std::string WithExtension(const std::string& dosName, const std::string& extension);

// The backup name of a file: its extension replaced by BAK ("bak" for a lower-case extension),
// or BAK added to a name without one; "" for a name whose extension already is BAK.
std::string BackupName(const std::string& dosName);
// Keeps a copy of the file as it is now under its backup name, in place of an older backup (one
// level). The copy is a safe save (platform/rtl/safefile.h) of a file named by the program, so
// that a link at the backup's name is replaced, never followed. Done too when there is no file to keep yet;
// a failure's reason names the file or folder that failed.
TResult<> KeepBackupCopy(const std::string& dosName);

// Writes past the file-size limit (ulimit -f) fail with their reason instead of ending the program
// with SIGXFSZ, so that a save reports it and keeps the old file. Called at each program's start.
void FailWritesPastFileSizeLimit();
