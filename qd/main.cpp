// qd, the logbook program.
#include <string>
#include <vector>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"
#include "qd/app.h"

// Readies the standard descriptors and the file size handling before the program runs without
// argv[0].
int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  FailWritesPastFileSizeLimit();
  return RunLogbookProgram(std::vector<std::string>(argv + 1, argv + argc));
}
