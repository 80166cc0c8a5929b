// A buffered file stream over a host file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/rtl/stream.h"

enum TFileMode {
  stCreate,     // create or truncate, write only
  stOpenRead,   // existing regular file, read only (anything else is refused: readfile.h)
  stOpenWrite,  // existing file, write only
  stOpen,       // existing file, read and write
};

class TBufStream : public TStream {
 public:
  // Opens the host file; failure sets stInitError with the reason (missing, permission, a
  // directory or a FIFO to be read, ...).
  TBufStream(const std::string& path, TFileMode mode, size_t bufferSize);
  // Writes to a file already open for writing; the stream owns the descriptor and closes it.
  TBufStream(int fd, size_t bufferSize);
  ~TBufStream() override;
  TBufStream(const TBufStream&) = delete;
  TBufStream& operator=(const TBufStream&) = delete;

  long GetPos() override;
  long GetSize() override;
  void Seek(long pos) override;
  void Flush() override;
  // Flushes, makes the data durable on disk and closes; false (with the reason in the stream) on failure.
  bool Close(bool sync = false);
  // For a file that will be closed with sync: the disk starts writing after every so many bytes,
  // while the rest is still being made, so that the final sync of a large file waits little.
  void WriteBackEvery(size_t bytes) { WritebackStep = bytes; }

 protected:
  size_t DoRead(void* buffer, size_t count) override;
  size_t DoWrite(const void* buffer, size_t count) override;

 private:
  void StartWriteback();
  std::FILE* File = nullptr;
  long Size = -1;  // known for files opened for reading
  size_t WritebackStep = 0, Unwritten = 0;
};
