// What the tests and fuzz targets of every layer share: a folder of the test process's own, a
// file's bytes and a folder's names, the check of a dialog record's bytes, and a fuzzer's input
// as a file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A temporary folder of this test process alone, ending in "/": CTest runs the tests of one
// program in parallel processes, and each must not see the others' files. The folder is removed
// when the process ends (by the process that made it, not by a child forked from it).
inline std::string TestDir() {
  struct TRemover {
    std::string Dir;
    pid_t Owner = 0;
    ~TRemover() {
      std::error_code ignored;
      if (!Dir.empty() && getpid() == Owner) std::filesystem::remove_all(Dir, ignored);
    }
  };
  static TRemover remover;
  std::string dir =
      (std::filesystem::temp_directory_path() / ("nereolog-" + std::to_string(getpid()))).string() + "/";
  std::filesystem::create_directories(dir);
  remover.Dir = dir;
  remover.Owner = getpid();
  return dir;
}

// The bytes of a file ("" when it cannot be read).
inline std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted: what a test sees left behind.
inline std::vector<std::string> FolderEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A dialog record's value packs into exactly the bytes the dialog's layout gives, and those
// bytes unpack into a value that packs into them again.
template <class TRecord>
void ExpectRecordBytes(const TRecord& value, const std::vector<uint8_t>& bytes) {
  ASSERT_EQ(bytes.size(), TRecord::RecordSize);
  typename TRecord::TBytes packed = value.ToBytes();
  EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.end()), bytes);
  std::vector<uint8_t> unpacked = bytes;  // FromBytes of a record with a string takes its reference
  EXPECT_EQ(TRecord::FromBytes(unpacked.data()).ToBytes(), packed);
}

template <class TRecord>
struct TRecordCase {
  TRecord Value;
  std::vector<uint8_t> Bytes;
};

template <class TRecord>
void ExpectRecordBytes(const std::vector<TRecordCase<TRecord>>& cases) {
  for (const TRecordCase<TRecord>& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Bytes));
    ExpectRecordBytes(c.Value, c.Bytes);
  }
}

// The input of a fuzzer as a file, for readers that take a file name: one file per fuzzer
// process under TMPDIR with a unique name and the extension that the reader expects, rewritten
// for every input and removed when the process ends.
inline const std::string& FuzzInputFile(const uint8_t* data, size_t size, const std::string& extension) {
  struct TFile {
    std::string Path;
    pid_t Owner = 0;
    ~TFile() {
      if (!Path.empty() && getpid() == Owner) unlink(Path.c_str());
    }
  };
  static TFile file;
  if (file.Path.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nereolog-fuzz-XXXXXX").string() + extension;
    int fd = mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (fd < 0) abort();
    close(fd);
    file.Path = pattern;
    file.Owner = getpid();
  }
  std::ofstream(file.Path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.Path;
}
