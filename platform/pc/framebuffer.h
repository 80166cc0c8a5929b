// The PC's graphics screen: 640 × 480 (or 640 × 350) pixels of 4-bit palette indices, the 16
// palette registers of the attribute controller into 256 DAC entries of 6-bit RGB, and the video
// mode that the BIOS reports. Drawing code writes pixels here; a display shows them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRgb6 {
  uint8_t R = 0, G = 0, B = 0;  // 0..63 each, as the DAC holds them
};

class TFramebuffer {
 public:
  static constexpr int Width = 640;
  static constexpr int MaxHeight = 480;
  static constexpr int BytesPerLine = 80;  // of one bit plane

  // Video modes as the BIOS numbers them.
  static constexpr uint8_t TextMode = 0x03;
  static constexpr uint8_t EgaHiMode = 0x10;  // 640 × 350, 16 colours
  static constexpr uint8_t VgaHiMode = 0x12;  // 640 × 480, 16 colours

  TFramebuffer();

  // Sets a video mode as the BIOS does: a graphics mode clears the screen and loads the default
  // palette. Entering graphics asks the mode hook first; when it refuses (no display that can
  // show graphics) or the mode is unknown, the current mode stays and false comes back.
  bool SetVideoMode(uint8_t mode);
  uint8_t VideoMode() const { return Mode; }
  bool IsGraphics() const { return Mode != TextMode; }
  int Height() const { return Rows; }

  // Pixels; coordinates outside the screen read 0 and are not written.
  uint8_t Pixel(int x, int y) const {
    return Inside(x, y) ? Pixels[y * Width + x] : 0;
  }
  void SetPixel(int x, int y, uint8_t colour) {
    if (Inside(x, y)) Pixels[y * Width + x] = colour & 0x0F;
  }
  bool Inside(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Rows; }
  // Row y (Width pixels); the caller stays inside 0..Height() − 1.
  uint8_t* Row(int y) { return &Pixels[y * Width]; }
  const uint8_t* Row(int y) const { return &Pixels[y * Width]; }
  void Clear(uint8_t colour = 0);

  // One byte of display memory written with the sequencer's map mask: in the planes selected by
  // mapMask, the 8 pixels of byte offset (80 per row, bit 7 leftmost) take the bits of value.
  void WritePlanes(int offset, uint8_t value, uint8_t mapMask);

  // Palette registers (index 0..15 → DAC entry) and the DAC (256 entries of 6-bit RGB).
  void SetPaletteRegister(int reg, uint8_t dacIndex);
  uint8_t PaletteRegister(int reg) const { return Palette[reg & 15]; }
  void SetDac(int index, TRgb6 colour);
  TRgb6 Dac(int index) const { return DacTable[index & 255]; }
  void LoadDefaultPalette();
  // The 8-bit RGB colour that a pixel value shows, through the palette register and the DAC.
  uint32_t ShownRgb(uint8_t pixel) const;

  // Counts changes, so that displays redraw and snapshot only when something changed.
  uint64_t Generation() const { return Changes; }
  void Touch() { ++Changes; }

  // Asks the display to show the frame now (the program presents before it waits).
  void Present();

  // Hooks of the display layer: Enter is asked before a graphics mode starts (false refuses it,
  // with the reason), Leave is told when text mode returns, Present shows a frame.
  struct THooks {
    std::function<bool(std::string& error)> Enter;
    std::function<void()> Leave;
    std::function<void()> Present;
  };
  void SetHooks(THooks hooks) { Hooks = std::move(hooks); }
  // Why the last switch into graphics was refused.
  const std::string& LastError() const { return Error; }

 private:
  uint8_t Mode = TextMode;
  int Rows = MaxHeight;
  std::vector<uint8_t> Pixels;
  std::array<uint8_t, 16> Palette{};
  std::array<TRgb6, 256> DacTable{};
  uint64_t Changes = 0;
  THooks Hooks;
  std::string Error;
};

// The program's one screen, shown by the program's display (display_graphics.cpp).
TFramebuffer& Framebuffer();
TFramebuffer::THooks DisplayGraphicsHooks();
