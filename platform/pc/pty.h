// The master side of a pseudo-terminal: what a device on the far end of a serial line sees
// (the dive computer simulator). The slave's line speed is visible from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TPtyMaster {
 public:
  TPtyMaster() = default;
  ~TPtyMaster();
  TPtyMaster(const TPtyMaster&) = delete;
  TPtyMaster& operator=(const TPtyMaster&) = delete;

  // Creates the pair; "" or the reason.
  std::string Open();
  const std::string& SlavePath() const { return Path; }

  // True while a program has the slave side open.
  bool SlaveOpen() const;
  // The speed the slave side has set, in baud (0 when unknown).
  unsigned SlaveBaud() const;
  // Waits up to timeoutMs for bytes from the slave side (or for it to close); true when readable.
  bool WaitReadable(int timeoutMs) const;
  // Reads what has arrived without waiting; returns the count (0 when nothing).
  size_t Read(uint8_t* buffer, size_t size);
  // Writes all bytes (the slave's input queue is large enough for the simulator's bursts).
  void Write(const uint8_t* data, size_t count);
  // Drops what the slave has not read yet.
  void FlushToSlave();

 private:
  int Fd = -1;
  std::string Path;
};

// Waits up to timeoutMs for the standard input to become readable and reads what is there:
// 1 when something was read (the simulator's "send again" key), 0 when nothing came, -1 at the
// end of the input.
int StandardInputLine(int timeoutMs);
