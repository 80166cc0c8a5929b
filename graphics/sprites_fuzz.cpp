// QD.DIV of any bytes: the eight frames are read and drawn as the splash draws them.
#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/sprites.h"
#include "platform/bgi/graph.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TBitmapScreen bitmap(Framebuffer());
  static const bool ready = [] {
    Framebuffer().SetHooks({});
    return bitmap.Select(0x12);
  }();
  (void)ready;
  std::vector<std::vector<uint8_t>> frames;
  int error = 0;
  if (!LoadSpriteFrames(FuzzInputFile(data, size, ".DIV"), frames, error)) return 0;
  int x = 0;
  static TGraphics graphics(Framebuffer());
  for (const auto& frame : frames) graphics.PutImage(x += 70, 300, frame.data(), frame.size(), CopyPut);
  return 0;
}
