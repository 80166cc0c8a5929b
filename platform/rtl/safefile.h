// Writing a file so that a failure or a crash never destroys the one already there.
//
// The new content goes to a file of a unique name beside the target ("DIVES.LOG.k3Xq9ZbA.$$$",
// created only where no file or link is, and kept locked while it is written), is flushed to disk
// and only then renamed over the old one. Two saves of one file at once each write their own
// temporary, so the file is always one complete save. Temporaries left by a program that crashed
// (older than a minute and unlocked) are removed. A file that cannot be finished leaves the old
// one as it was and nothing of its own behind. A failure's reason names the file or folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/result.h"
#include "platform/rtl/stream.h"

inline constexpr const char* TemporarySuffix = ".$$$";

// Who chose a file's name decides what a symbolic link at that name means.
// User: a file the user named (a logbook, the output of an export) is saved through its link, as
//   editors do, and a device or a pipe there (/dev/stdout, a printer) is written to directly.
// Program: a file the program names of its own accord (its settings, a recovery file, a dump, a
//   history, a print file) belongs to its folder: a link, pipe or device at its name is replaced
//   by the new file, so nothing outside the folder is ever read or written for it.
// Either way a directory at the name is refused, and so is a regular file that may not be
// written (as a write-protected file is).
enum class TNamedBy : uint8_t { Program, User };

class TBufStream;

// A file being written; it becomes the file only when Commit succeeds. Destroying it unfinished
// abandons it.
class TSafeFile {
 public:
  TSafeFile();
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Starts the new version of a file.
  TResult<> Create(const std::string& dosName, size_t bufferSize, TNamedBy namedBy);
  // Where the content goes; its first error is the file's (after a successful Create only).
  TStream& Stream();
  // The new file takes these permission bits (else those of the file it replaces, or 0666 less
  // the umask for a new one).
  void SetMode(uint32_t mode);
  // For a new file under a name the program found free (a numbered document the user keeps):
  // Commit never takes the place of a file that came to the name meanwhile, and fails instead.
  void NeverReplace() { KeepExisting = true; }
  // Flushes, syncs and puts the new file in place; on failure the old file stays.
  TResult<> Commit();
  // Gives the new file up: the old one stays as it was.
  void Abandon();
  // The host path of the file (the link's target for a file named by the user).
  const std::string& Path() const { return Target; }

 private:
  std::string Target, Temporary;  // Temporary "" when written in place (a device or a pipe)
  int Fd = -1;                    // of the open file, owned by Out
  bool KeepExisting = false;      // Commit fails rather than replace a file
  std::unique_ptr<TBufStream> Out;
};

// A whole file through TSafeFile: `write` fills the stream.
TResult<> SaveFileSafely(const std::string& dosName, size_t bufferSize,
                         const std::function<void(TStream&)>& write, TNamedBy namedBy = TNamedBy::Program);

// Copies a regular file with its permission bits through TSafeFile.
TResult<> CopyFileSafely(const std::string& from, const std::string& to, TNamedBy namedBy);
