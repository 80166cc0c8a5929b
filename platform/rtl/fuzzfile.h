// The input of a fuzzer as a file, for readers that take a file name: one file per fuzzer
// process under TMPDIR with a unique name and the extension that the reader expects, rewritten
// for every input and removed when the process ends.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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
