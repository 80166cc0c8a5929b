// A signal that makes the platform's wait return: a request that became deliverable in the
// foreground (an interrupt unmasked while its device had data) is delivered by the next wait.
#pragma once

class TWakeSignal {
 public:
  TWakeSignal();
  ~TWakeSignal();
  TWakeSignal(const TWakeSignal&) = delete;
  TWakeSignal& operator=(const TWakeSignal&) = delete;

  int Fd() const { return ReadFd; }  // readable while signalled; -1 when none could be made
  void Signal();
  void Clear();

 private:
  int ReadFd = -1, WriteFd = -1;
  bool Signalled = false;
};
