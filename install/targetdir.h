// The target directory as typed (a DOS name such as "C:\NEREOLOG", or a host path) and made.
#pragma once

#include <string>

// The host directory of the typed text (code page 437): drive letters map through the drive
// table (C: is the home directory unless configured), a relative name is taken from the working
// directory.
std::string TargetDirectory(const std::string& typed);

// Creates the directory with the ones above it; one that exists already is fine. Returns "" on
// success, else why it cannot be made.
std::string MakeTargetDirectory(const std::string& directory);

// directory + "/" + name, without doubling a slash.
std::string JoinPath(const std::string& directory, const std::string& name);
