// The 16-colour graphics library: modes, viewports with clipping, colours and fills, line styles,
// write modes, lines, rectangles, bars, pixels, circles, pie slices, text in the 8 × 8 font and
// in the stroked Triplex font, images, palette and DAC. It draws into the PC's framebuffer.
// Coordinates are relative to the current viewport.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bgi/colors.h"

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

// Registration: the driver or font number (≥ 0), or a negative result code.
int RegisterBGIDriver(const TBgiDriver* driver);
int RegisterBGIFont(const TBgiFont* font);

void InitGraph(int& driver, int& mode, const std::string& driverPath);
void CloseGraph();
// The result of the last operation that reports one; reading it resets it to grOk.
int GraphResult();
std::string GraphErrorMsg(int code);
// Leaves graphics for the text mode that was active at InitGraph, and returns.
void RestoreCrtMode();
void SetGraphMode(int mode);
int GetGraphMode();
bool GraphicsActive();

int GetMaxX();
int GetMaxY();
int GetMaxColor();
// Vertical scale of circles (y radius = x radius × aspect): MaxY / 479, 1 on VGA.
double GetAspect();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
struct TViewPort {
  int X1, Y1, X2, Y2;
  bool Clip;
};
TViewPort GetViewSettings();
void ClearViewPort();
void ClearDevice();

void SetColor(int colour);
int GetColor();
void SetBkColor(int colour);
int GetBkColor();
void SetFillStyle(int pattern, int colour);
void SetFillPattern(const uint8_t pattern[8], int colour);
void SetLineStyle(int style, uint16_t pattern, int thickness);
void SetWriteMode(int mode);
int GetWriteMode();

// How lines are drawn: style, pattern, thickness and write mode.
struct TLineState {
  int Style, Thickness, WriteMode;
  uint16_t Pattern;
};
TLineState GetLineState();
void SetLineState(const TLineState& state);
// Keeps the line state of its scope's start and puts it back at the scope's end, so that code
// that draws a dotted or thick line leaves the state as it found it.
class TLineStateSaver {
 public:
  TLineStateSaver() : Saved(GetLineState()) {}
  ~TLineStateSaver() { SetLineState(Saved); }
  TLineStateSaver(const TLineStateSaver&) = delete;
  TLineStateSaver& operator=(const TLineStateSaver&) = delete;

 private:
  TLineState Saved;
};

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// Angles in degrees, counter-clockwise from the right.
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);

void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
void OutTextXY(int x, int y, const std::string& text);
void OutText(const std::string& text);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Images: a 6-byte header (width − 1, height − 1, 0 as 16-bit words), then per row the bytes of
// the four bit planes 0..3, (width + 7) / 8 bytes each, bit 7 the leftmost pixel.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image);
// Draws an image with one of the write modes; false when the buffer is not an image.
bool PutImage(int x, int y, const uint8_t* image, size_t size, int mode);

// Palette registers (0..15 → 0..63 in EGA terms, a DAC index on VGA) and DAC entries.
void SetPalette(int reg, int colour);
void SetRGBPalette(int dacIndex, int red, int green, int blue);
