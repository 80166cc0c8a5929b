// The lock of a read-change-write of a file that saves replace whole (a new file renamed over the
// old one, as SaveFileSafely does). Of two programs that each read a logbook, add to it and save
// it, the second waits until the first has saved and then reads what the first wrote, so neither
// loses the other's dives. Advisory: it holds back only programs that take it.
//
// It is a flock on the file itself. A save puts another file under the name, so a lock won is
// kept only when the name still is the locked file, else it is taken on the new one; while no
// file has the name, it is on the folder where the file will appear. A file system that keeps no
// locks gives none, and the programs go on without.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/result.h"

class TUpdateLock {
 public:
  TUpdateLock() = default;
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;
  ~TUpdateLock() { Unlock(); }

  // Takes the lock of the file (a DOS name or a host path). When another program holds it,
  // `waiting` is called once and the lock is waited for: as long as it takes when waitMs < 0, else
  // at most waitMs milliseconds. Fails with the reason when the file or folder cannot be opened or
  // the wait ended.
  TResult<> Lock(const std::string& dosName, int waitMs = -1, const std::function<void()>& waiting = nullptr);
  void Unlock();

 private:
  int Fd = -1;
};
