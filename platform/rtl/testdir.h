// A temporary folder of this test process alone, ending in "/": CTest runs the tests of one
// program in parallel processes, and each must not see the others' files. The folder is removed
// when the process ends (by the process that made it, not by a child forked from it).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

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
