/*
 * Decides which sample logbook a first start offers, and turns the user's choice into the name of
 * the logbook to open.
 */
#include "qd/firstrun.h"

#include <filesystem>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "qd/logbookfiles.h"

std::string SampleToOffer(const std::string& shipped) {
  if (shipped.empty() || FileExists(UnnamedLogbook) || FileExists(SampleLogbook)) return "";
  return shipped;
}

bool IsShippedSample(const std::string& fileName, const std::string& shipped) {
  // In the folder that holds the shipped file, SampleLogbook names that same file, so the last
  // test makes the answer false.
  return !shipped.empty() && SameFile(fileName, shipped) && !SameFile(shipped, SampleLogbook);
}

TResult<std::string> TakeSample(uint16_t choice, const std::string& shipped) {
  switch (choice) {
    case frCopy:
      // A failed copy returns its reason instead of a name.
      if (TResult<> copied = CopyFileSafely(shipped, HostPath(SampleLogbook), TNamedBy::Program); !copied)
        return Failure(copied.Error());
      return std::string(SampleLogbook);
    case frReadOnly:
      // "/usr/bin/../share/nereolog/SAMPLE.LOG" as the user would write it.
      return std::filesystem::path(shipped).lexically_normal().string();
    default:
      return std::string();
  }
}
