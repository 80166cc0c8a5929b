/*
 * Turns a typed name into an absolute host path, creates that directory and joins file names to
 * it, passing file system failures on as values instead of exceptions.
 */
#include "install/targetdir.h"

#include <filesystem>

#include "platform/rtl/cp437.h"
#include "platform/rtl/dosfiles.h"

namespace fs = std::filesystem;

std::string TargetDirectory(const std::string& typed) {
  std::string host = HostPath(Cp437ToUtf8(typed));
  std::error_code error;
  fs::path absolute = fs::absolute(host, error);
  return error ? host : absolute.lexically_normal().string();
}

std::string MakeTargetDirectory(const std::string& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  std::error_code statError;
  // What counts is whether a directory is there now, so one that existed before passes too.
  if (fs::is_directory(directory, statError)) return "";
  if (!error) error = std::make_error_code(std::errc::not_a_directory);
  return "Cannot create the directory " + directory + ": " + error.message();
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}
