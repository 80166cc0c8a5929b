// Build-time generator of the distribution's pictures:  mkpictures <output folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "graphics/screen.h"
#include "resources/pictures/scene.h"

namespace {
// A file that cannot be opened leaves the stream failed just as a bad write does, so one test
// after writing covers both. The folder must exist already; opening a file does not create it.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "mkpictures: cannot write %s\n", path.c_str());
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkpictures <output folder>\n");
    return 2;
  }
  std::string dir = argv[1];
  TFramebuffer screen;  // drawing in memory; no display
  TGraphics graphics(screen);
  GraphicsInit(graphics, false);
  bool ok = true;
  // The scene is drawn while the arguments are evaluated, so EncodeBitmap finds it complete in
  // screen. &= does not short-circuit: after a failure the remaining files are still attempted.
  ok &= Save(dir + "/QD.BMP", EncodeBitmap(screen, DrawLogbookScene(graphics)));
  ok &= Save(dir + "/QC.BMP", EncodeBitmap(screen, DrawSettingsScene(graphics)));
  ok &= Save(dir + "/QD.DIV", DrawDiverFrames(graphics));
  ok &= Save(dir + "/QD.WAT", DrawWatermark(graphics));
  return ok ? 0 : 1;
}
