// Feeds arbitrary bytes to the bitmap reader as a file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/bitmap.h"
#include "platform/pc/framebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/bitmap_fuzzer_" + std::to_string(static_cast<long>(reinterpret_cast<uintptr_t>(&path) & 0xFFFF)) + ".bmp";
  static bool ready = SelectBitmapMode(0x12);
  (void)ready;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ShowBitmap(path);
  return 0;
}
