// qc, the settings program.
#include <string>
#include <vector>

#include "platform/rtl/dosfiles.h"
#include "qc/app.h"

int main(int argc, char** argv) {
  // Comes first so that it covers the program's own file writes.
  FailWritesPastFileSizeLimit();
  return RunSettingsProgram(std::vector<std::string>(argv + 1, argv + argc));
}
