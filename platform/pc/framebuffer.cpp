/*
 * Holds the graphics screen as one byte per pixel and counts the changes made to it. A pixel
 * becomes a colour in two steps, palette register and then DAC entry, so a palette change
 * recolours the screen without touching pixels. Mode changes go through the hooks: Enter can
 * refuse before the mode changes, and Leave runs once the mode is text again. SetPixel and writes
 * through Row do not advance the count; they need a Touch to be noticed.
 */
#include "platform/pc/framebuffer.h"

#include <algorithm>

namespace {

// The EGA's 64 colours: register bits 0..2 are blue, green and red at two thirds, bits 3..5 the
// same at one third; the VGA's DAC starts with them.
TRgb6 EgaColour(int value) {
  // For 20 (binary 010100) bit 2 gives red 42, bit 4 gives green 21 and blue stays 0, which is
  // brown.
  auto level = [value](int strong, int weak) {
    return static_cast<uint8_t>(((value >> strong) & 1) * 42 + ((value >> weak) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// Entry 6 is 20 because plain 6 would give red and green 42 each, a dark yellow.
constexpr uint8_t DefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

TFramebuffer::TFramebuffer() : Pixels(Width * MaxHeight, 0) { LoadDefaultPalette(); }

bool TFramebuffer::SetVideoMode(uint8_t mode) {
  int rows;
  switch (mode) {
    // Text keeps the height of the last graphics mode, so the Leave hook can still read the final
    // frame in full.
    case TextMode: rows = Rows; break;
    case EgaHiMode: rows = 350; break;
    case VgaHiMode: rows = 480; break;
    default: return false;
  }
  // Going from one graphics mode to another does not ask again, as the display is already in
  // graphics.
  if (mode != TextMode && !IsGraphics() && Hooks.Enter) {
    Error.clear();
    if (!Hooks.Enter(Error)) return false;
  }
  bool leaving = mode == TextMode && IsGraphics();
  Mode = mode;
  Rows = rows;
  if (mode != TextMode) {
    Clear(0);
    LoadDefaultPalette();
  }
  Touch();
  if (leaving && Hooks.Leave) Hooks.Leave();
  return true;
}

void TFramebuffer::Clear(uint8_t colour) {
  std::fill(Pixels.begin(), Pixels.end(), static_cast<uint8_t>(colour & 0x0F));
  Touch();
}

void TFramebuffer::WritePlanes(int offset, uint8_t value, uint8_t mapMask) {
  if (offset < 0 || offset >= BytesPerLine * Rows) return;
  // Offset 161 becomes index 1288, which is row 2, column 8.
  uint8_t* p = &Pixels[offset * 8];  // 8 pixels per byte, rows of 640 pixels: offsets line up
  uint8_t keep = static_cast<uint8_t>(~mapMask & 0x0F);
  for (int bit = 0; bit < 8; ++bit) {
    uint8_t set = (value & (0x80 >> bit)) ? mapMask & 0x0F : 0;
    p[bit] = static_cast<uint8_t>((p[bit] & keep) | set);
  }
  Touch();
}

void TFramebuffer::SetPaletteRegister(int reg, uint8_t dacIndex) {
  Palette[reg & 15] = dacIndex;
  Touch();
}

void TFramebuffer::SetDac(int index, TRgb6 colour) {
  DacTable[index & 255] = {static_cast<uint8_t>(colour.R & 63), static_cast<uint8_t>(colour.G & 63),
                           static_cast<uint8_t>(colour.B & 63)};
  Touch();
}

void TFramebuffer::LoadDefaultPalette() {
  std::copy(std::begin(DefaultPalette), std::end(DefaultPalette), Palette.begin());
  for (int i = 0; i < 64; ++i) DacTable[i] = EgaColour(i);
  // Past the EGA colours the VGA's default table holds greys and hues; a grey ramp serves here.
  for (int i = 64; i < 256; ++i) {
    // Runs from 0 at entry 64 to 63 at entry 255.
    uint8_t v = static_cast<uint8_t>((i - 64) * 63 / 191);
    DacTable[i] = {v, v, v};
  }
  Touch();
}

uint32_t TFramebuffer::ShownRgb(uint8_t pixel) const {
  TRgb6 c = DacTable[Palette[pixel & 15]];
  // Repeating the top two bits at the bottom makes 63 reach 255 and not stop at 252.
  auto eight = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
  return (eight(c.R) << 16) | (eight(c.G) << 8) | eight(c.B);
}

void TFramebuffer::Present() {
  if (Hooks.Present) Hooks.Present();
}

TFramebuffer& Framebuffer() {
  static TFramebuffer screen;
  // The initializer runs once, on the first call, so just this screen gets the display's hooks.
  static bool connected = (screen.SetHooks(DisplayGraphicsHooks()), true);
  (void)connected;
  return screen;
}
