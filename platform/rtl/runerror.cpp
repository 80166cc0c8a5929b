#include "platform/rtl/runerror.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::function<void()>& Cleanup() {
  static std::function<void()> cleanup;
  return cleanup;
}

}  // namespace

void SetRunErrorCleanup(std::function<void()> cleanup) { Cleanup() = std::move(cleanup); }

void RunError(int code, const std::string& file, const std::string& reason) {
  // Taken out first, so a cleanup that fails into another run-time error cannot loop.
  std::function<void()> cleanup = std::move(Cleanup());
  Cleanup() = nullptr;
  if (cleanup) cleanup();
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error %d: %s: %s\n", code, file.c_str(), reason.c_str());
  std::exit(code);
}
