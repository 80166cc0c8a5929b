// Loading and saving a full logbook (16380 dives with profiles, about 26 MB) against copying its
// file: load beside a plain copy (cp), save beside a copy that is made durable with fsync, as a
// save is. The ratios are the counters "x_copy".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <vector>

#include "logbook/logbook.h"
#include "logbook/testing.h"
#include "platform/rtl/testing.h"

namespace {

const std::string& Folder() {
  static const std::string folder = TestDir();
  return folder;
}

const std::string& FullLogbook() {
  static const std::string path = WriteFullLogbook(Folder() + "FULL.LOG");
  return path;
}

// A copy as cp makes it: read and write in large blocks; with sync, fsync before close.
void CopyFile(const std::string& from, const std::string& to, bool sync) {
  int in = open(from.c_str(), O_RDONLY), out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(128 * 1024);
  for (ssize_t n; (n = read(in, buffer.data(), buffer.size())) > 0;)
    if (write(out, buffer.data(), static_cast<size_t>(n)) != n) std::abort();
  if (sync) fsync(out);
  close(in);
  close(out);
}

double SecondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadFullLogbook(benchmark::State& state) {
  const std::string& path = FullLogbook();
  double load = 0, copy = 0;
  for (auto _ : state) {
    load += SecondsOf([&] {
      auto logbook = ReadLogbookFile(path);
      if (!logbook || logbook.Value()->Count() != MaxCollectionSize) std::abort();
    });
    copy += SecondsOf([&] { CopyFile(path, Folder() + "COPY.LOG", false); });
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["x_copy"] = load / copy;
}
BENCHMARK(BM_LoadFullLogbook)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveFullLogbook(benchmark::State& state) {
  const std::string& path = FullLogbook();
  auto read = ReadLogbookFile(path);
  if (!read) std::abort();
  const std::unique_ptr<TLogbook>& logbook = read.Value();
  double save = 0, copy = 0;
  for (auto _ : state) {
    save += SecondsOf([&] {
      if (!WriteLogbookFile(Folder() + "SAVED.LOG", *logbook)) std::abort();
    });
    copy += SecondsOf([&] { CopyFile(path, Folder() + "COPY.LOG", true); });
  }
  state.counters["x_copy_fsync"] = save / copy;
}
BENCHMARK(BM_SaveFullLogbook)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
