// qdinst, the installer: installs the programs from its own directory.
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "install/installer.h"
#include "platform/pc/termconsole.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"

namespace {

// The installer's own file: the running program, else the name it was started by.
std::string InstallerFile(const char* startedAs) {
  char program[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  if (n > 0) return std::string(program, static_cast<size_t>(n));
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(startedAs ? startedAs : "qdinst", error);
  return path.string();
}

}  // namespace

int main(int, char** argv) {
  OpenClosedStandardDescriptors();
  FailWritesPastFileSizeLimit();
  TInstallSource source;
  source.Installer = InstallerFile(argv[0]);
  source.Directory = std::filesystem::path(source.Installer).parent_path().string();
  TTermConsole console;
  return RunInstaller(console, source);
}
