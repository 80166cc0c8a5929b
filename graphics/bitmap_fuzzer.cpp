// Feeds arbitrary bytes to the bitmap reader as a file.
#include <cstdint>
#include <string>

#include "graphics/bitmap.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Framebuffer().SetHooks({});
    return SelectBitmapMode(0x12);
  }();
  (void)ready;
  ShowBitmap(FuzzInputFile(data, size, ".BMP"));
  return 0;
}
