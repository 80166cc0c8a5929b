// A temporary folder of this test process alone, ending in "/": CTest runs the tests of one
// program in parallel processes, and each must not see the others' files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string TestDir() {
  std::string dir =
      (std::filesystem::temp_directory_path() / ("nereolog-" + std::to_string(getpid()))).string() + "/";
  std::filesystem::create_directories(dir);
  return dir;
}
