// Results made on every processor and handed out in order, for work whose pieces take long to make
// and must be written one after the other: the exports make each dive's text in parallel (the
// decompression model takes most of an export's time) and write the texts in the logbook's order.
// A user of this header links Threads::Threads.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Makes make(0), make(1), ... make(count - 1) on worker threads and hands them out in that order.
// A worker takes the next index as soon as it is free, at most a window of results ahead of the one
// asked for, so a slow dive holds up only its own place and memory stays bounded. What make throws
// is thrown again by Next for that index. The workers wait, without using the processor, while the
// window is full; destroying the object stops them after the results they are making.
template <class T>
class TMadeAhead {
 public:
  TMadeAhead(size_t count, std::function<T(size_t)> make, size_t threads = DefaultThreads())
      : Count(count), Make(std::move(make)) {
    threads = std::clamp<size_t>(threads, 1, std::max<size_t>(count, 1));
    Slots.resize(std::max<size_t>(8 * threads, 16));
    if (count == 0) return;
    for (size_t t = 0; t < threads; ++t) Workers.emplace_back([this] { Work(); });
  }
  ~TMadeAhead() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Stopping = true;
    }
    Room.notify_all();
    for (std::thread& w : Workers) w.join();
  }
  TMadeAhead(const TMadeAhead&) = delete;
  TMadeAhead& operator=(const TMadeAhead&) = delete;

  // The result for the next index (the caller asks at most count times).
  T Next() {
    std::unique_lock<std::mutex> lock(Mutex);
    TSlot& slot = Slots[Taken % Slots.size()];
    if (!slot.Done) {
      CallerWaits = true;
      Ready.wait(lock, [&] { return slot.Done; });
      CallerWaits = false;
    }
    TSlot taken = std::move(slot);
    slot = TSlot{};
    ++Taken;
    const bool wake = WorkersWaiting > 0;
    lock.unlock();
    // One slot came free: one worker can go on.
    if (wake) Room.notify_one();
    if (taken.Error) std::rethrow_exception(taken.Error);
    return std::move(*taken.Value);
  }

 private:
  // A processor is left to the caller, who writes the results out while the workers make more.
  static size_t DefaultThreads() {
    const size_t processors = std::thread::hardware_concurrency();
    return processors > 1 ? processors - 1 : 1;
  }
  struct TSlot {
    bool Done = false;
    std::optional<T> Value;
    std::exception_ptr Error;
  };

  void Work() {
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
      ++WorkersWaiting;
      Room.wait(lock, [this] { return Stopping || Given >= Count || Given < Taken + Slots.size(); });
      --WorkersWaiting;
      if (Stopping || Given >= Count) return;
      const size_t k = Given++;
      lock.unlock();
      TSlot made;
      try {
        made.Value.emplace(Make(k));
      } catch (...) {
        made.Error = std::current_exception();
      }
      made.Done = true;
      lock.lock();
      Slots[k % Slots.size()] = std::move(made);
      if (k == Taken && CallerWaits) Ready.notify_one();
    }
  }

  const size_t Count;
  const std::function<T(size_t)> Make;
  std::mutex Mutex;
  std::condition_variable Ready;  // the result asked for next is there
  std::condition_variable Room;   // the window moved on, or the workers are to stop
  std::vector<TSlot> Slots;       // a ring: index k in slot k % size
  size_t Given = 0;               // the next index a worker takes
  size_t Taken = 0;               // the next index Next hands out
  size_t WorkersWaiting = 0;      // for room in the window
  bool CallerWaits = false;       // for the result of Taken
  bool Stopping = false;
  std::vector<std::thread> Workers;
};
