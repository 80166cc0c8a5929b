// Feeds arbitrary bytes to the bitmap reader as a file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/bitmap.h"
#include "platform/pc/framebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (std::filesystem::temp_directory_path() / "nereolog_bitmap_fuzzer.bmp").string();
  static const bool ready = [] {
    Framebuffer().SetHooks({});
    return SelectBitmapMode(0x12);
  }();
  (void)ready;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ShowBitmap(path);
  return 0;
}
