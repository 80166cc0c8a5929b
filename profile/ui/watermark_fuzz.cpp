// Fuzzes the watermark reader: any file, whole or cut, draws into the graph's rows or not at all,
// in both screen modes.
#include <cstddef>
#include <cstdint>

#include "platform/rtl/testing.h"
#include "profile/ui/watermark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFramebuffer screen;
  const std::string& path = FuzzInputFile(data, size, ".WAT");
  DrawWatermarkFile(screen, path, 90, 389);  // the VGA graph
  DrawWatermarkFile(screen, path, 90, 259);  // the EGA graph
  return 0;
}
