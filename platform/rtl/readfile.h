// Opening a file from outside the program for reading: a logbook, a settings file, a language
// file, a table, a picture, a dump. Only a regular file is read. A directory, a FIFO, a device or
// a socket where a file is expected is refused with the reason, and the open never waits: a FIFO
// without a writer would hold the program forever, /dev/zero would fill its memory. A link is
// followed, so the file a link names is read.
//
// Failure contract: each function gives the reason instead of a descriptor or the bytes, in
// words the user can act on ("Is a directory", "a FIFO, not a regular file", the system's reason
// for a failed open); callers put the file's name before it.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

#include "platform/rtl/result.h"

// A descriptor open for reading (the caller closes it), or the reason why there is none.
TResult<int> OpenRegularFile(const std::string& hostPath);

// The whole of a small file (a settings file, a scenario), or the reason: besides the refusals
// above, a file larger than maxBytes is refused.
TResult<std::string> ReadSmallFile(const std::string& hostPath, size_t maxBytes);

// The same file as an input stream, for readers written on streams: failed (and Error set) when
// the file is refused or cannot be opened. A read error later on may throw std::ios_base::failure
// from the stream buffer, as a file stream's does.
class TFileIn : public std::istream {
 public:
  explicit TFileIn(const std::string& hostPath);
  ~TFileIn() override;
  std::string Error;

 private:
  std::unique_ptr<std::streambuf> Buffer;
};

// The reason of a file that is not a regular one, "" for a regular file.
std::string NotRegularReason(unsigned mode);
