// The installation: language, target directory and port asked on the console, the settings
// files of both programs written into the target, the distribution copied there.
#pragma once

#include "platform/pc/console.h"
#include "install/distcopy.h"

// Runs one installation and returns the exit code: 0 after success and after the user aborted
// with Esc, 1 when the target directory cannot be made or a file cannot be copied. A settings
// file that cannot be written ends the program with a run-time error.
int RunInstaller(TConsole& console, const TInstallSource& source);
