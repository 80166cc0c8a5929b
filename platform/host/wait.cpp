/*
 * Waits with one poll on all registered descriptors and runs the handlers of those that are ready,
 * on the caller's thread. Delay waits through the same path. With PassTime set, nothing sleeps:
 * the poll returns at once and the time is handed to that function instead.
 */
#include "platform/pc/wait.h"

#include <poll.h>

#include <time.h>

#include <cerrno>
#include <map>
#include <vector>

namespace {

struct TSource {
  int Fd;
  TWaitHandler Handler;
};

std::map<int, TSource>& Sources() {
  static std::map<int, TSource> sources;
  return sources;
}
int NextId = 1;
std::function<void(unsigned)> PassTime;

}  // namespace

int AddWaitSource(int fd, TWaitHandler onReadable) {
  int id = NextId++;
  Sources()[id] = {fd, std::move(onReadable)};
  return id;
}

void RemoveWaitSource(int id) { Sources().erase(id); }

bool WaitForSources(int timeoutMs) {
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (const auto& [id, source] : Sources()) {
    fds.push_back({source.Fd, POLLIN, 0});
    ids.push_back(id);
  }
  // An empty source list is fine: poll then merely sleeps for the timeout.
  int ready = poll(fds.data(), fds.size(), PassTime ? 0 : timeoutMs);
  if (ready <= 0) {
    // A timeout, or a signal (the caller looks at its flags and waits again).
    if (ready == 0 && PassTime && timeoutMs > 0) PassTime(static_cast<unsigned>(timeoutMs));
    return false;
  }
  for (size_t i = 0; i < fds.size(); ++i) {
    if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    // A handler may remove sources, this one included.
    auto found = Sources().find(ids[i]);
    if (found != Sources().end()) {
      // The copy keeps the running handler alive when it erases its own map entry.
      TWaitHandler handler = found->second.Handler;
      handler();
    }
  }
  return true;
}

bool DescriptorReadable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

void Delay(unsigned milliseconds) {
  if (PassTime) {
    WaitForSources(0);
    PassTime(milliseconds);
    return;
  }
  // Waiting goes through the wait sources, so serial receive handlers keep running meanwhile.
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1000 - 800 = 200 ms.
    long elapsed = (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
    if (elapsed >= static_cast<long>(milliseconds)) return;
    // A ready source or a signal ends this wait early, so the loop measures the time again and
    // waits for the rest.
    WaitForSources(static_cast<int>(milliseconds - elapsed));
  }
}

void SetTimePassingForTesting(std::function<void(unsigned)> pass) { PassTime = std::move(pass); }
