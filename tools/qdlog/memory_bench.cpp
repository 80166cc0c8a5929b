// Peak memory of qdlog json and qdlog import-json on a full logbook (16380 dives, 26 MB), as
// multiples of the file they read: the counters "x_file" (aims: json under 2, import-json under 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "logbook/testing.h"
#include "platform/rtl/testing.h"

namespace {

const std::string& Folder() {
  static const std::string folder = TestDir();
  return folder;
}

// Runs qdlog with the arguments, standard output to a file; its peak resident size in bytes.
double PeakOfQdlog(std::vector<std::string> args, const std::string& output) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    std::vector<char*> argv{const_cast<char*>(QDLOG)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(QDLOG, argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return usage.ru_maxrss * 1024.0;
}

void BM_QdlogJsonPeakMemory(benchmark::State& state) {
  static const std::string log = WriteFullLogbook(Folder() + "FULL.LOG");
  double peak = 0;
  for (auto _ : state) peak = PeakOfQdlog({"json", log}, Folder() + "full.json");
  state.counters["MB"] = peak / 1e6;
  state.counters["x_file"] = peak / static_cast<double>(std::filesystem::file_size(log));
}
BENCHMARK(BM_QdlogJsonPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QdlogImportJsonPeakMemory(benchmark::State& state) {
  static const std::string log = WriteFullLogbook(Folder() + "FULL.LOG");
  std::string json = Folder() + "full.json";
  PeakOfQdlog({"json", log}, json);
  double peak = 0;
  for (auto _ : state) peak = PeakOfQdlog({"import-json", json, Folder() + "BACK.LOG"}, "/dev/null");
  state.counters["MB"] = peak / 1e6;
  state.counters["x_file"] = peak / static_cast<double>(std::filesystem::file_size(json));
}
BENCHMARK(BM_QdlogImportJsonPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
