/*
 * Copies a distribution in two passes, data files and user programs, and a third when there is a
 * PROT folder. The passes share one copying routine and differ in the source folder and in the
 * filter that picks the files. Their order matters: PROT comes last so that its files replace
 * those of the same name. A failure is added to a common list and the work goes on; the caller
 * gets the list, empty when all went well.
 */
#include "install/distcopy.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "install/targetdir.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "platform/pc/terminal_restore.h"

namespace fs = std::filesystem;

namespace {

using TWanted = std::function<bool(const fs::path& file)>;

bool IsSettingsFile(const std::string& name) {
  return WildcardMatch("QD.DSK", name) || WildcardMatch("QC.DSK", name);
}

// One execute bit of the three is enough. A file whose status cannot be read counts as not
// executable.
bool IsExecutable(const fs::path& file) {
  std::error_code error;
  fs::perms p = fs::status(file, error).permissions();
  return !error && (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

bool IsUserProgram(const fs::path& file) {
  const std::string name = file.filename().string();
  return std::find(UserPrograms.begin(), UserPrograms.end(), name) != UserPrograms.end();
}

// When the comparison fails, for instance because one path does not exist, the files count as
// different.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

void CopyFilesOf(const fs::path& from, const TInstallSource& source, const fs::path& to, const TWanted& wanted,
                 std::vector<std::string>& failures) {
  if (SameFile(from, to)) return;  // installing into the distribution itself: all is there
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    // Subfolders are passed over, so nothing below the top level is copied.
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  if (error) {
    failures.push_back("Cannot read the directory " + from.string() + ": " + error.message());
    return;
  }
  // Directory order is arbitrary; sorting keeps the order of copies and messages the same from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // Asked between two files, when no copy is under way.
    ExitOnTerminationSignal();
    if (IsSettingsFile(file.filename().string()) || SameFile(file, source.Installer) || !wanted(file)) continue;
    fs::path destination = to / file.filename();
    // Each copy is whole or not made, and a link at its name in the target is replaced, never
    // written through.
    TResult<> copied = CopyFileSafely(file.string(), destination.string(), TNamedBy::Program);
    if (!copied) failures.push_back("Cannot copy " + file.string() + " to " + to.string() + ": " + copied.Error());
  }
}

// The folder of the data files: the distribution itself, or for an installed package
// (prefix/bin/qdinst) the package's prefix/share/nereolog.
fs::path DataDirectory(const fs::path& distribution) {
  // A QD.E beside the installer wins over the share folder. For prefix/bin the result is
  // prefix/share/nereolog, the ".." resolved in the text of the path.
  fs::path shared = distribution / ".." / "share" / "nereolog";
  std::error_code error;
  if (!fs::exists(HostPath((distribution / "QD.E").string()), error) && fs::is_directory(shared, error))
    return shared.lexically_normal();
  return distribution;
}

}  // namespace

std::vector<std::string> CopyDistribution(const TInstallSource& source, const std::string& target) {
  std::vector<std::string> failures;
  CopyFilesOf(DataDirectory(source.Directory), source, target, [](const fs::path& f) { return !IsExecutable(f); },
              failures);
  // Programs come from the installer's own folder even when the data came from the share folder.
  // The name must be listed too, or a package's bin folder would yield the host's programs.
  CopyFilesOf(source.Directory, source, target, [](const fs::path& f) { return IsExecutable(f) && IsUserProgram(f); },
              failures);
  // The protected-mode build, when the distribution keeps one apart, overwrites the common files.
  std::string build = HostPath(JoinPath(source.Directory, "PROT"));
  std::error_code error;
  if (fs::is_directory(build, error))
    CopyFilesOf(build, source, target, [](const fs::path&) { return true; }, failures);
  return failures;
}
