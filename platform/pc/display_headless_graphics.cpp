// The graphics side of the headless display and the snapshot folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/mouse.h"
#include "platform/pc/snapshot.h"

namespace {

// One record for the process, so the numbering and the checks for change carry over from one
// headless display to the next.
struct TSnapshots {
  int Counter = 0;
  // A value the generation count, which starts at 0, does not reach in practice, so the first
  // frame counts as changed.
  uint64_t LastGeneration = ~0ull;
  int64_t LastMs = -1000000;
  std::string LastText;
};
TSnapshots& State() {
  static TSnapshots state;
  return state;
}

const char* Folder() {
  const char* dir = std::getenv("NEREOLOG_SNAPSHOTS");
  return dir && *dir ? dir : nullptr;
}

// Each call uses up a number, even if the write then fails: with the counter at 0, "gfx" and "png"
// give "/gfx-0001.png" after the folder.
std::string NextName(const char* dir, const char* kind, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "/%s-%04d.%s", kind, ++State().Counter, extension);
  return dir + std::string(name);
}

}  // namespace

void SnapshotGraphicsScreen(const TFramebuffer& screen, bool final) {
  const char* dir = Folder();
  if (!dir) return;
  TSnapshots& s = State();
  if (screen.Generation() == s.LastGeneration) return;
  const char* interval = std::getenv("NEREOLOG_SNAPSHOT_MS");
  int64_t every = interval && *interval ? std::atoll(interval) : 250;
  int64_t now = MonotonicMs();
  // A frame dropped here leaves LastGeneration as it was, so presenting it again after the
  // interval still writes it.
  if (!final && now - s.LastMs < every) return;
  s.LastGeneration = screen.Generation();
  s.LastMs = now;
  std::string error;
  if (!WriteScreenPng(screen, NextName(dir, "gfx", "png"), error)) std::fprintf(stderr, "snapshot: %s\n", error.c_str());
}

void SnapshotTextScreen(const TTextScreen& screen) {
  const char* dir = Folder();
  if (!dir) return;
  std::string text = screen.DumpText();
  if (text == State().LastText) return;
  State().LastText = text;
  std::ofstream(NextName(dir, "text", "txt")) << text;
}

void THeadlessDisplay::PresentGraphics(const TFramebuffer& screen) {
  ++GraphicsPresents;
  SnapshotGraphicsScreen(screen, false);
}

// The mode is already text at this point, but the pixels and the height are still those of the
// last graphics frame.
void THeadlessDisplay::LeaveGraphics() { SnapshotGraphicsScreen(Framebuffer(), true); }
