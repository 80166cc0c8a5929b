#include "install/distcopy.h"

#include <algorithm>
#include <filesystem>

#include "install/targetdir.h"
#include "platform/rtl/dosfiles.h"
#include "platform/pc/terminal_restore.h"

namespace fs = std::filesystem;

namespace {

bool IsSettingsFile(const std::string& name) {
  return WildcardMatch("QD.DSK", name) || WildcardMatch("QC.DSK", name);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

void CopyFilesOf(const fs::path& from, const TInstallSource& source, const fs::path& to,
                 std::vector<std::string>& failures) {
  if (SameFile(from, to)) return;  // installing into the distribution itself: all is there
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  if (error) {
    failures.push_back("Cannot read the directory " + from.string() + ": " + error.message());
    return;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ExitOnTerminationSignal();
    if (IsSettingsFile(file.filename().string()) || SameFile(file, source.Installer)) continue;
    fs::path destination = to / file.filename();
    std::error_code copyError;
    fs::copy_file(file, destination, fs::copy_options::overwrite_existing, copyError);
    if (copyError)
      failures.push_back("Cannot copy " + file.string() + " to " + to.string() + ": " + copyError.message());
  }
}

}  // namespace

std::vector<std::string> CopyDistribution(const TInstallSource& source, const std::string& target) {
  std::vector<std::string> failures;
  CopyFilesOf(source.Directory, source, target, failures);
  // The protected-mode build, when the distribution keeps one apart, overwrites the common files.
  std::string build = HostPath(JoinPath(source.Directory, "PROT"));
  std::error_code error;
  if (fs::is_directory(build, error)) CopyFilesOf(build, source, target, failures);
  return failures;
}
