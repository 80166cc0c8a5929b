// qdinst, the installer: installs the programs from its own directory.
#include <filesystem>
#include <iostream>
#include <string>

#include "install/installer.h"
#include "platform/pc/termconsole.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"

namespace {

// The installer's own file: the running program, else the name it was started by.
std::string InstallerFile(const char* startedAs) {
  if (std::string program = ProgramFile(); !program.empty()) return program;
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(startedAs ? startedAs : "qdinst", error);
  return path.string();
}

// The manual page qdinst.1.md has the same synopsis (packaging/options_test.py compares them).
const char* Usage =
    "usage: qdinst [? | --help]\n"
    "Installs qd and qc from the directory it is started from into a directory of your choice.\n"
    "It asks on the terminal for the language, the target directory and the COM port; Esc at any\n"
    "prompt ends it without writing anything. It takes no options.\n";

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  FailWritesPastFileSizeLimit();
  if (argc > 1 && (std::string(argv[1]) == "?" || std::string(argv[1]) == "--help")) {
    std::cout << Usage;
    return FinishStandardOutput("qdinst", 0);
  }
  TInstallSource source;
  source.Installer = InstallerFile(argv[0]);
  source.Directory = std::filesystem::path(source.Installer).parent_path().string();
  TTermConsole console;
  return RunInstaller(console, source);
}
