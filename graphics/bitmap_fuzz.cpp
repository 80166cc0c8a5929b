// Feeds arbitrary bytes to the bitmap reader as a file.
#include <cstdint>
#include <string>

#include "graphics/bitmap.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TBitmapScreen bitmap(Framebuffer());
  static const bool ready = [] {
    Framebuffer().SetHooks({});
    return bitmap.Select(0x12);
  }();
  (void)ready;
  bitmap.Show(FuzzInputFile(data, size, ".BMP"));
  return 0;
}
