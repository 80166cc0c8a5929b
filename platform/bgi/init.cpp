// Registration, start-up, modes, viewports, colours, styles and the palette.
#include <cmath>

#include "platform/bgi/state.h"

namespace {
constexpr uint32_t DriverSignature = 0x41474542;  // "BEGA"
constexpr uint32_t FontSignature = 0x52545342;    // "BSTR"

void SetResult(int code) { Graph().Result = code; }

uint8_t BiosMode(int driver, int mode) {
  if (driver == EGA && mode == EGAHi) return TFramebuffer::EgaHiMode;
  if (driver == VGA && mode == VGAHi) return TFramebuffer::VgaHiMode;
  return 0;
}
}  // namespace

const TBgiDriver EgaVgaDriver = {DriverSignature, "EGAVGA"};
const TBgiFont TriplexFontData = {FontSignature, "TRIP"};

int RegisterBGIDriver(const TBgiDriver* driver) {
  if (!driver || driver->Signature != DriverSignature) {
    SetResult(grInvalidDriver);
    return grInvalidDriver;
  }
  Graph().DriverRegistered = true;
  return 1;
}

int RegisterBGIFont(const TBgiFont* font) {
  if (!font || font->Signature != FontSignature) {
    SetResult(grInvalidFont);
    return grInvalidFont;
  }
  Graph().FontRegistered = true;
  return TriplexFont;
}

void InitGraph(int& driver, int& mode, const std::string& driverPath) {
  TGraphState& g = Graph();
  (void)driverPath;  // drivers are linked in; nothing is loaded from a path
  if (!g.DriverRegistered) {
    SetResult(grFileNotFound);
    driver = grFileNotFound;
    return;
  }
  if (driver == Detect) {
    driver = VGA;
    mode = VGAHi;
  }
  if (driver != EGA && driver != VGA) {
    SetResult(grInvalidDriver);
    driver = grInvalidDriver;
    return;
  }
  uint8_t bios = BiosMode(driver, mode);
  if (bios == 0) {
    SetResult(grInvalidMode);
    driver = grInvalidMode;
    return;
  }
  TFramebuffer& fb = Framebuffer();
  if (!fb.SetVideoMode(bios)) {
    SetResult(grNotDetected);
    driver = grNotDetected;
    return;
  }
  g.CrtMode = TFramebuffer::TextMode;  // the only text mode the programs use
  g.Initialised = true;
  g.Driver = driver;
  g.Mode = mode;
  ResetGraphDefaults();
  SetResult(grOk);
}

void CloseGraph() {
  TGraphState& g = Graph();
  if (!g.Initialised) return;
  Framebuffer().SetVideoMode(g.CrtMode);
  g.Initialised = false;
}

int GraphResult() {
  int code = Graph().Result;
  Graph().Result = grOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    default: return "Graphics error (" + std::to_string(code) + ")";
  }
}

void RestoreCrtMode() { Framebuffer().SetVideoMode(Graph().CrtMode); }

void SetGraphMode(int mode) {
  TGraphState& g = Graph();
  if (!g.Initialised) {
    SetResult(grNoInitGraph);
    return;
  }
  uint8_t bios = BiosMode(g.Driver, mode);
  if (bios == 0) {
    SetResult(grInvalidMode);
    return;
  }
  if (!Framebuffer().SetVideoMode(bios)) {
    SetResult(grNotDetected);
    return;
  }
  g.Mode = mode;
  ResetGraphDefaults();
}

int GetGraphMode() { return Graph().Mode; }
bool GraphicsActive() { return Graph().Initialised && Framebuffer().IsGraphics(); }

int GetMaxX() { return TFramebuffer::Width - 1; }
int GetMaxY() {
  return (Graph().Driver == EGA ? 350 : 480) - 1;
}
int GetMaxColor() { return MaxColors; }
double GetAspect() { return GetMaxY() / 479.0; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    SetResult(grError);
    return;
  }
  Graph().View = {x1, y1, x2, y2, clip};
  MoveTo(0, 0);
}

TViewPort GetViewSettings() { return Graph().View; }

void ClearViewPort() {
  TGraphState& g = Graph();
  TFramebuffer& fb = Framebuffer();
  for (int y = g.View.Y1; y <= g.View.Y2 && y < fb.Height(); ++y)
    for (int x = g.View.X1; x <= g.View.X2; ++x) fb.Row(y)[x] = static_cast<uint8_t>(g.BkColour & 15);
  fb.Touch();
  MoveTo(0, 0);
}

void ClearDevice() {
  TGraphState& g = Graph();
  TViewPort keep = g.View;
  g.View = {0, 0, GetMaxX(), GetMaxY(), true};
  ClearViewPort();
  g.View = keep;
}

void SetColor(int colour) { Graph().Colour = colour & 15; }
int GetColor() { return Graph().Colour; }
void SetBkColor(int colour) { Graph().BkColour = colour & 15; }
int GetBkColor() { return Graph().BkColour; }

void SetFillStyle(int pattern, int colour) {
  if (pattern < EmptyFill || pattern > UserFill) {
    SetResult(grError);
    return;
  }
  Graph().FillPattern = pattern;
  Graph().FillColour = colour & 15;
}

void SetFillPattern(const uint8_t pattern[8], int colour) {
  for (int i = 0; i < 8; ++i) Graph().UserPattern[i] = pattern[i];
  Graph().FillPattern = UserFill;
  Graph().FillColour = colour & 15;
}

void SetLineStyle(int style, uint16_t pattern, int thickness) {
  static constexpr uint16_t Patterns[] = {0xFFFF, 0xCCCC, 0xF8E8, 0xF0F0};
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    SetResult(grError);
    return;
  }
  TGraphState& g = Graph();
  g.LineStyle = style;
  g.LinePattern = style == UserBitLn ? pattern : Patterns[style];
  g.Thickness = thickness;
}

void SetWriteMode(int mode) { Graph().WriteMode = mode >= CopyPut && mode <= NotPut ? mode : CopyPut; }
int GetWriteMode() { return Graph().WriteMode; }

TLineState GetLineState() {
  const TGraphState& g = Graph();
  return {g.LineStyle, g.Thickness, g.WriteMode, g.LinePattern};
}

void SetLineState(const TLineState& state) {
  TGraphState& g = Graph();
  g.LineStyle = state.Style;
  g.Thickness = state.Thickness;
  g.WriteMode = state.WriteMode;
  g.LinePattern = state.Pattern;
}

void SetPalette(int reg, int colour) { Framebuffer().SetPaletteRegister(reg & 15, static_cast<uint8_t>(colour & 63)); }

void SetRGBPalette(int dacIndex, int red, int green, int blue) {
  Framebuffer().SetDac(dacIndex & 255, {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                                        static_cast<uint8_t>(blue & 63)});
}
