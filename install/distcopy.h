// Copying the distribution into the target directory, file by file, without a shell.
#pragma once

#include <string>
#include <vector>

struct TInstallSource {
  std::string Directory;  // the distribution: the installer's own directory
  std::string Installer;  // the installer's own file, which is not copied
};

// The programs a user runs, copied with the data files; the distribution's other programs (the
// installer, developers' tools) stay behind.
inline const std::vector<std::string> UserPrograms = {"qd", "qc", "qdlog", "divesim"};

// Copies the distribution into the target: its data files (the files that are not executable;
// those of ../share/nereolog when the installer runs from an installed package's bin folder), the
// user programs, then the files of its "PROT" subdirectory (the protected-mode build) over them
// when it has one. The settings files just written (QD.DSK, QC.DSK) are left out. Existing files
// are replaced through the safe save: a symbolic link at a file's name in the target is replaced
// by the copy, never written through. Each file that cannot be copied adds a line that says
// which and why; the others are copied still.
std::vector<std::string> CopyDistribution(const TInstallSource& source, const std::string& target);
