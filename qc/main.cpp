// qc, the settings program.
#include <string>
#include <vector>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"
#include "qc/app.h"

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  FailWritesPastFileSizeLimit();
  // Starting at argv + 1 leaves out the program's name, so an option comes first.
  return RunSettingsProgram(std::vector<std::string>(argv + 1, argv + argc));
}
