/*
 * Draws lines and character cell rows straight into the framebuffer, clipped to the screen. The
 * two line functions work in display bytes of 8 pixels through WriteByte, which reports each write
 * to the observer; FastCellRow sets its pixels directly, so the observer hears nothing of it.
 */
#include "graphics/fastdraw.h"

#include <algorithm>


namespace {

std::function<void(int, uint8_t)> Observer;

// One display byte: the pixels under the mask take the set/reset colour.
void WriteByte(TFramebuffer& fb, int offset, uint8_t mask, uint8_t colour) {
  // The observer is told before the range check, so it also sees offsets that are then dropped.
  if (Observer) Observer(offset, mask);
  if (offset < 0 || offset >= TFramebuffer::BytesPerLine * fb.Height()) return;
  uint8_t* p = fb.Row(offset / TFramebuffer::BytesPerLine) + (offset % TFramebuffer::BytesPerLine) * 8;
  for (int bit = 0; bit < 8; ++bit)
    if (mask & (0x80 >> bit)) p[bit] = colour & 0x0F;
}

}  // namespace

void SetDisplayWriteObserver(std::function<void(int, uint8_t)> observer) { Observer = std::move(observer); }

void FastHLine(TFramebuffer& fb, int x1, int x2, int y, uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, TFramebuffer::Width - 1);
  // After clamping, a line wholly beyond one side has x2 below x1 and ends here.
  if (y < 0 || y >= fb.Height() || x2 < x1) return;
  int first = x1 / 8, last = x2 / 8, row = y * TFramebuffer::BytesPerLine;
  // The masks trim the end bytes: for x 3 to 10, left is 0x1F (pixels 3 to 7) and right is 0xE0
  // (pixels 8 to 10). Within a single byte both apply at once.
  uint8_t left = static_cast<uint8_t>(0xFF >> (x1 % 8)), right = static_cast<uint8_t>(0xFF << (7 - x2 % 8));
  if (first == last) {
    WriteByte(fb, row + first, left & right, colour);
  } else {
    WriteByte(fb, row + first, left, colour);
    for (int b = first + 1; b < last; ++b) WriteByte(fb, row + b, 0xFF, colour);
    WriteByte(fb, row + last, right, colour);
  }
  fb.Touch();
}

void FastVLine(TFramebuffer& fb, int x, int y1, int y2, uint8_t colour) {
  if (x < 0 || x >= TFramebuffer::Width) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, fb.Height() - 1);
  uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
  // Unlike in FastHLine the ends are not swapped, so y1 below y2 is required for more than one
  // pixel.
  for (int y = y1; y <= y2; ++y) WriteByte(fb, y * TFramebuffer::BytesPerLine + x / 8, mask, colour);
  fb.Touch();
}

void FastCellRow(TFramebuffer& fb, int x, int y, uint8_t bits, uint8_t foreground, uint8_t background) {
  if (y < 0 || y >= fb.Height()) return;
  // Pixels of the cell that fall off the screen's edge are dropped, not wrapped to the next row.
  for (int i = 0; i < 8; ++i) {
    int px = x + i;
    if (px < 0 || px >= TFramebuffer::Width) continue;
    fb.Row(y)[px] = (bits & (0x80 >> i)) ? foreground & 0x0F : background & 0x0F;
  }
  fb.Touch();
}
