/*
 * Puts a stdio FILE behind the stream interface: the constructors open or adopt a host file, reads
 * and writes go through stdio's buffer, and Close pushes out the rest. Host failures are recorded
 * with Error; Close answers from Status, so an earlier recorded failure counts there too. A null
 * File marks a stream that did not open or is closed.
 */
#include "platform/rtl/bufstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/readfile.h"

TBufStream::TBufStream(const std::string& path, TFileMode mode, size_t bufferSize) {
  if (mode == stOpenRead) {
    // A file from outside: only a regular file, and never a wait on a FIFO or a device.
    TResult<int> file = OpenRegularFile(path);
    if (!file) {
      Error(stInitError, file.Error());
      return;
    }
    File = fdopen(file.Value(), "rb");
    if (File == nullptr) close(file.Value());
  } else {
    // Indexed by TFileMode. stOpenWrite uses "r+b" because "wb" would empty the existing file.
    const char* modes[] = {"wb", "rb", "r+b", "r+b"};
    File = std::fopen(path.c_str(), modes[mode]);
  }
  if (File == nullptr) {
    Error(stInitError, std::strerror(errno));
    return;
  }
  // setvbuf has to come before any other operation on the FILE, so it stands ahead of the seeks.
  std::setvbuf(File, nullptr, _IOFBF, bufferSize);
  if (mode != stCreate && std::fseek(File, 0, SEEK_END) == 0) {
    Size = std::ftell(File);
    std::fseek(File, 0, SEEK_SET);
  }
}

TBufStream::TBufStream(int fd, size_t bufferSize) {
  File = fdopen(fd, "wb");
  if (File == nullptr) {
    Error(stInitError, std::strerror(errno));
    close(fd);
    return;
  }
  std::setvbuf(File, nullptr, _IOFBF, bufferSize);
}

// The result is lost here; a caller that must know whether the data arrived calls Close first.
TBufStream::~TBufStream() { Close(); }

long TBufStream::GetPos() { return File ? std::ftell(File) : 0; }

long TBufStream::GetSize() {
  if (File == nullptr) return 0;
  if (Size >= 0) return std::max(Size, GetPos());
  long pos = std::ftell(File);
  std::fseek(File, 0, SEEK_END);
  long size = std::ftell(File);
  std::fseek(File, pos, SEEK_SET);
  return size;
}

void TBufStream::Seek(long pos) {
  if (File && std::fseek(File, pos, SEEK_SET) != 0) Error(stError, std::strerror(errno));
}

void TBufStream::Flush() {
  if (File && std::fflush(File) != 0) Error(stWriteError, std::strerror(errno));
}

bool TBufStream::Close(bool sync) {
  if (File == nullptr) return Status == stOk;
  if (std::fflush(File) != 0) Error(stWriteError, std::strerror(errno));
  // fsync covers only what has left stdio's buffer, hence the fflush before it.
  if (sync && Status == stOk && fsync(fileno(File)) != 0) Error(stWriteError, std::strerror(errno));
  if (std::fclose(File) != 0) Error(stWriteError, std::strerror(errno));
  File = nullptr;
  return Status == stOk;
}

size_t TBufStream::DoRead(void* buffer, size_t count) {
  if (File == nullptr) return 0;
  size_t got = std::fread(buffer, 1, count, File);
  // A short count is also normal at the end of the file; ferror tells the two apart.
  if (got < count && std::ferror(File)) Error(stReadError, std::strerror(errno));
  return got;
}

size_t TBufStream::DoWrite(const void* buffer, size_t count) {
  if (File == nullptr) return 0;
  size_t put = std::fwrite(buffer, 1, count, File);
  if (put < count) Error(stWriteError, std::strerror(errno));
  // With a step of 1000 and writes of 400 bytes, the third brings Unwritten to 1200 and starts the
  // writeback.
  if (WritebackStep > 0 && (Unwritten += put) >= WritebackStep) StartWriteback();
  return put;
}

void TBufStream::StartWriteback() {
  Unwritten = 0;
  if (std::fflush(File) != 0) {
    Error(stWriteError, std::strerror(errno));
    return;
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // Starts the writing of what is not on its way yet and returns; Close's sync reports errors.
  sync_file_range(fileno(File), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}
