// divesim scenarios of any text: refused with a message, or built into both image kinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/memimage.h"
#include "tools/divesim/image_builder.h"
#include "tools/divesim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto scenario = ParseScenario(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!scenario) {
    if (error.empty()) std::abort();
    return 0;
  }
  BuildMemory(*scenario);
  TResult<std::vector<uint8_t>> records = BuildRecordsImage(*scenario);
  if (records && records.Value().size() > MaxRecordsLength) std::abort();
  return 0;
}
