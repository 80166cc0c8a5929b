// Copying the distribution into the target directory, file by file, without a shell.
#pragma once

#include <string>
#include <vector>

struct TInstallSource {
  std::string Directory;  // the distribution: the installer's own directory
  std::string Installer;  // the installer's own file, which is not copied
};

// Copies the regular files of the distribution directory into the target, then those of its
// "PROT" subdirectory (the protected-mode build) over them when it has one. The installer itself
// and the settings files just written (QD.DSK, QC.DSK) are left out. Existing files are
// overwritten. Each file that cannot be copied adds a line that says which and why; the others
// are copied still.
std::vector<std::string> CopyDistribution(const TInstallSource& source, const std::string& target);
