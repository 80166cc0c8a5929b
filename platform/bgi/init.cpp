// Registration, start-up, modes, viewports, colours, styles and the palette.
#include <cmath>

#include "platform/bgi/state.h"

namespace {
constexpr uint32_t DriverSignature = 0x41474542;  // "BEGA"
constexpr uint32_t FontSignature = 0x52545342;    // "BSTR"

// Each driver has exactly one mode here; 0 stands for an invalid pair, and callers test for it
// before switching.
uint8_t BiosMode(int driver, int mode) {
  if (driver == EGA && mode == EGAHi) return TFramebuffer::EgaHiMode;
  if (driver == VGA && mode == VGAHi) return TFramebuffer::VgaHiMode;
  return 0;
}
}  // namespace

const TBgiDriver EgaVgaDriver = {DriverSignature, "EGAVGA"};
const TBgiFont TriplexFontData = {FontSignature, "TRIP"};

// Success leaves Result alone, so an earlier error stays readable. InitGraph refuses to start
// until this has succeeded once.
int TGraphics::RegisterBGIDriver(const TBgiDriver* driver) {
  if (!driver || driver->Signature != DriverSignature) {
    Result = grInvalidDriver;
    return grInvalidDriver;
  }
  DriverRegistered = true;
  return 1;
}

int TGraphics::RegisterBGIFont(const TBgiFont* font) {
  if (!font || font->Signature != FontSignature) {
    Result = grInvalidFont;
    return grInvalidFont;
  }
  FontRegistered = true;
  // The number returned is the one by which SetTextStyle selects the font.
  return TriplexFont;
}

// On failure the code goes into both Result and driver, so a caller must set driver again before
// retrying. The object's mode and drawing state change only after the framebuffer has accepted the
// mode.
void TGraphics::InitGraph(int& driver, int& mode, const std::string& driverPath) {
  (void)driverPath;  // drivers are linked in; nothing is loaded from a path
  if (!DriverRegistered) {
    Result = grFileNotFound;
    driver = grFileNotFound;
    return;
  }
  if (driver == Detect) {
    driver = VGA;
    mode = VGAHi;
  }
  if (driver != EGA && driver != VGA) {
    Result = grInvalidDriver;
    driver = grInvalidDriver;
    return;
  }
  uint8_t bios = BiosMode(driver, mode);
  if (bios == 0) {
    Result = grInvalidMode;
    driver = grInvalidMode;
    return;
  }
  if (!Fb.SetVideoMode(bios)) {
    Result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  CrtMode = TFramebuffer::TextMode;  // the only text mode the programs use
  Initialised = true;
  Driver = driver;
  Mode = mode;
  // Must follow the mode switch, because the default viewport takes its height from the
  // framebuffer.
  ResetDefaults();
  Result = grOk;
}

// A second call does nothing. Registrations survive, so InitGraph can be called again without
// repeating them.
void TGraphics::CloseGraph() {
  if (!Initialised) return;
  Fb.SetVideoMode(CrtMode);
  Initialised = false;
}

int TGraphics::GraphResult() {
  int code = Result;
  Result = grOk;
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

// Initialised stays set, which lets SetGraphMode go back to graphics afterwards.
void TGraphics::RestoreCrtMode() { Fb.SetVideoMode(CrtMode); }

// The mode must suit the driver chosen at InitGraph: VGAHi under EGA gives grInvalidMode. A
// failure keeps the old mode and drawing state, while success resets the drawing state even if the
// mode is the same.
void TGraphics::SetGraphMode(int mode) {
  if (!Initialised) {
    Result = grNoInitGraph;
    return;
  }
  uint8_t bios = BiosMode(Driver, mode);
  if (bios == 0) {
    Result = grInvalidMode;
    return;
  }
  if (!Fb.SetVideoMode(bios)) {
    Result = grNotDetected;
    return;
  }
  Mode = mode;
  ResetDefaults();
}

// Takes screen coordinates, not ones relative to the current viewport. A refused call leaves
// viewport and pen as they were; an accepted one moves the pen to the new origin.
void TGraphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    Result = grError;
    return;
  }
  View = {x1, y1, x2, y2, clip};
  MoveTo(0, 0);
}

// Fills the whole viewport whether or not it clips, ignoring fill style and write mode.
void TGraphics::ClearViewPort() {
  for (int y = View.Y1; y <= View.Y2 && y < Fb.Height(); ++y)
    for (int x = View.X1; x <= View.X2; ++x) Fb.Row(y)[x] = static_cast<uint8_t>(BkColour & 15);
  Fb.Touch();
  MoveTo(0, 0);
}

// Borrows ClearViewPort by widening the viewport to the full screen for the call. The viewport
// comes back afterwards, but the pen stays at (0, 0).
void TGraphics::ClearDevice() {
  TViewPort keep = View;
  View = {0, 0, GetMaxX(), GetMaxY(), true};
  ClearViewPort();
  View = keep;
}

void TGraphics::SetFillStyle(int pattern, int colour) {
  if (pattern < EmptyFill || pattern > UserFill) {
    Result = grError;
    return;
  }
  FillPattern = pattern;
  FillColour = colour & 15;
}

// The bytes are copied, so the caller's array need not outlive the call. ResetDefaults doesn't
// restore them, so choosing UserFill after a mode switch still finds the last pattern.
void TGraphics::SetFillPattern(const uint8_t pattern[8], int colour) {
  for (int i = 0; i < 8; ++i) UserPattern[i] = pattern[i];
  FillPattern = UserFill;
  FillColour = colour & 15;
}

void TGraphics::SetLineStyle(int style, uint16_t pattern, int thickness) {
  static constexpr uint16_t Patterns[] = {0xFFFF, 0xCCCC, 0xF8E8, 0xF0F0};
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    Result = grError;
    return;
  }
  LineStyle = style;
  // The table has entries for styles 0 to 3 only, so UserBitLn (4) must not index it. For the
  // other styles the pattern argument is ignored.
  LinePattern = style == UserBitLn ? pattern : Patterns[style];
  Thickness = thickness;
}

// Stores the values unchecked, so they should come from GetLineState. Unlike SetLineStyle it also
// sets the write mode.
void TGraphics::SetLineState(const TLineState& state) {
  LineStyle = state.Style;
  Thickness = state.Thickness;
  WriteMode = state.WriteMode;
  LinePattern = state.Pattern;
}

void TGraphics::SetPalette(int reg, int colour) { Fb.SetPaletteRegister(reg & 15, static_cast<uint8_t>(colour & 63)); }

// Values are masked, not clamped: a component of 64 becomes 0, and index 256 becomes entry 0.
void TGraphics::SetRGBPalette(int dacIndex, int red, int green, int blue) {
  Fb.SetDac(dacIndex & 255, {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                             static_cast<uint8_t>(blue & 63)});
}
