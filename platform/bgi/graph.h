// The 16-colour graphics library: modes, viewports with clipping, colours and fills, line styles,
// write modes, lines, rectangles, bars, pixels, circles, pie slices, text in the 8 × 8 font and
// in the stroked Triplex font, images, palette and DAC. A TGraphics draws into one framebuffer;
// a program makes one when it starts graphics and hands it to what draws. Coordinates are
// relative to the current viewport.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bgi/colors.h"
#include "platform/pc/framebuffer.h"

// Drivers and modes.
constexpr int Detect = 0;
constexpr int EGA = 3;
constexpr int VGA = 9;
constexpr int EGAHi = 1;  // 640 × 350
constexpr int VGAHi = 2;  // 640 × 480

// Result codes.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grIOerror = -12;
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;

// Write modes of lines and images.
constexpr int CopyPut = 0;
constexpr int XorPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

// Line styles and widths.
constexpr int SolidLn = 0;
constexpr int DottedLn = 1;
constexpr int CenterLn = 2;
constexpr int DashedLn = 3;
constexpr int UserBitLn = 4;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fill patterns.
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int LineFill = 2;
constexpr int LtSlashFill = 3;
constexpr int SlashFill = 4;
constexpr int BkSlashFill = 5;
constexpr int LtBkSlashFill = 6;
constexpr int HatchFill = 7;
constexpr int XHatchFill = 8;
constexpr int InterleaveFill = 9;
constexpr int WideDotFill = 10;
constexpr int CloseDotFill = 11;
constexpr int UserFill = 12;

// Fonts, directions and justification.
constexpr int DefaultFont = 0;
constexpr int TriplexFont = 1;
constexpr int HorizDir = 0;
constexpr int VertDir = 1;
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

constexpr int MaxColors = 15;

// A driver or font linked into the program, as registration takes it.
struct TBgiDriver {
  uint32_t Signature;
  const char* Name;
};
struct TBgiFont {
  uint32_t Signature;
  const char* Name;
};
extern const TBgiDriver EgaVgaDriver;
extern const TBgiFont TriplexFontData;

struct TViewPort {
  int X1, Y1, X2, Y2;
  bool Clip;
};

// How lines are drawn: style, pattern, thickness and write mode.
struct TLineState {
  int Style, Thickness, WriteMode;
  uint16_t Pattern;
};

// The library on one screen: its drawing state (mode, viewport, colours, fill and line styles,
// pen, text style) and the operations, which draw into the framebuffer it was made for.
class TGraphics {
 public:
  explicit TGraphics(TFramebuffer& screen) : Fb(screen) {}
  TGraphics(const TGraphics&) = delete;
  TGraphics& operator=(const TGraphics&) = delete;

  TFramebuffer& Screen() const { return Fb; }

  // Registration: the driver or font number (≥ 0), or a negative result code.
  int RegisterBGIDriver(const TBgiDriver* driver);
  int RegisterBGIFont(const TBgiFont* font);

  void InitGraph(int& driver, int& mode, const std::string& driverPath);
  void CloseGraph();
  // The result of the last operation that reports one; reading it resets it to grOk.
  int GraphResult();
  // Leaves graphics for the text mode that was active at InitGraph, and returns.
  void RestoreCrtMode();
  void SetGraphMode(int mode);
  int GetGraphMode() const { return Mode; }
  bool GraphicsActive() const { return Initialised && Fb.IsGraphics(); }

  static int GetMaxX() { return TFramebuffer::Width - 1; }
  int GetMaxY() const { return (Driver == EGA ? 350 : 480) - 1; }
  static int GetMaxColor() { return MaxColors; }
  // Vertical scale of circles (y radius = x radius × aspect): GetMaxY() / 479, 1 on VGA.
  double GetAspect() const { return GetMaxY() / 479.0; }

  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  TViewPort GetViewSettings() const { return View; }
  void ClearViewPort();
  void ClearDevice();

  void SetColor(int colour) { Colour = colour & 15; }
  int GetColor() const { return Colour; }
  void SetBkColor(int colour) { BkColour = colour & 15; }
  int GetBkColor() const { return BkColour; }
  void SetFillStyle(int pattern, int colour);
  void SetFillPattern(const uint8_t pattern[8], int colour);
  void SetLineStyle(int style, uint16_t pattern, int thickness);
  void SetWriteMode(int mode) { WriteMode = mode >= CopyPut && mode <= NotPut ? mode : CopyPut; }
  int GetWriteMode() const { return WriteMode; }
  TLineState GetLineState() const { return {LineStyle, Thickness, WriteMode, LinePattern}; }
  void SetLineState(const TLineState& state);

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const { return Fb.Pixel(x + View.X1, y + View.Y1); }
  void MoveTo(int x, int y) {
    PenX = x;
    PenY = y;
  }
  void MoveRel(int dx, int dy) { MoveTo(PenX + dx, PenY + dy); }
  int GetX() const { return PenX; }
  int GetY() const { return PenY; }
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void LineRel(int dx, int dy) { LineTo(PenX + dx, PenY + dy); }
  void Rectangle(int x1, int y1, int x2, int y2);
  void Bar(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int radius);
  // Angles in degrees, counter-clockwise from the right.
  void PieSlice(int x, int y, int startAngle, int endAngle, int radius);

  void SetTextStyle(int font, int direction, int size);
  void SetTextJustify(int horizontal, int vertical) {
    HJustify = horizontal;
    VJustify = vertical;
  }
  void OutTextXY(int x, int y, const std::string& text);
  void OutText(const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Images: a 6-byte header (width − 1, height − 1, 0 as 16-bit words), then per row the bytes of
  // the four bit planes 0..3, (width + 7) / 8 bytes each, bit 7 the leftmost pixel.
  static unsigned ImageSize(int x1, int y1, int x2, int y2);
  void GetImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image) const;
  // Draws an image with one of the write modes; false when the buffer is not an image.
  bool PutImage(int x, int y, const uint8_t* image, size_t size, int mode);

  // Palette registers (0..15 → 0..63 in EGA terms, a DAC index on VGA) and DAC entries.
  void SetPalette(int reg, int colour);
  void SetRGBPalette(int dacIndex, int red, int green, int blue);

 private:
  // The pixel operations that all drawing goes through (state.h).
  void PlotPixel(int x, int y, int colour, int mode);
  void FillSpan(int x1, int x2, int y, int colour);
  bool FillBit(int x, int y) const;
  void DrawLine(int x1, int y1, int x2, int y2);
  // Puts the drawing defaults back (colours, styles, viewport, pen, text), as a mode switch does.
  void ResetDefaults();

  TFramebuffer& Fb;
  bool Initialised = false;
  bool DriverRegistered = false;
  bool FontRegistered = false;
  int Result = grOk;
  int Driver = VGA;
  int Mode = VGAHi;
  uint8_t CrtMode = TFramebuffer::TextMode;
  TViewPort View{0, 0, 639, 479, true};
  int Colour = 15;
  int BkColour = 0;
  int FillPattern = SolidFill;
  int FillColour = 15;
  uint8_t UserPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int LineStyle = SolidLn;
  uint16_t LinePattern = 0xFFFF;
  int Thickness = NormWidth;
  int WriteMode = CopyPut;
  int PenX = 0, PenY = 0;
  int Font = DefaultFont, Direction = HorizDir, Size = 1;
  int HJustify = LeftText, VJustify = TopText;
};

std::string GraphErrorMsg(int code);

// Keeps the line state of its scope's start and puts it back at the scope's end, so that code
// that draws a dotted or thick line leaves the state as it found it.
class TLineStateSaver {
 public:
  explicit TLineStateSaver(TGraphics& graphics) : Graphics(graphics), Saved(graphics.GetLineState()) {}
  ~TLineStateSaver() { Graphics.SetLineState(Saved); }
  TLineStateSaver(const TLineStateSaver&) = delete;
  TLineStateSaver& operator=(const TLineStateSaver&) = delete;

 private:
  TGraphics& Graphics;
  TLineState Saved;
};
