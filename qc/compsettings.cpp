/*
 * Converts the settings between three forms: the fields of TComputerSettings, the 30-byte record,
 * and the positions and texts of the window's controls. Settings arrive from a memory image or a
 * direct read, and both routes fill the same fields, leaving the record's date and time at 0.
 * Positions are clamped before use, so a control cannot index past a table or leave its scale.
 */
#include "qc/compsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "language/units.h"

namespace {

// Written byte by byte, low byte first, so the record is the same whatever the host's byte order
// or alignment.
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutI32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// These fix the curve K1 * exp(p / 24) + K2 at 0.05 for p = 0 and 0.20 for p = 24, one past the
// last position.
const double K1 = 0.15 / (std::exp(1.0) - 1.0);
const double K2 = 0.05 - K1;

const int ImperialPressures[PressurePositions] = {430, 500, 580, 650, 720, 800, 870, 940,
                                                  1000, 1090, 1160, 1230, 1300, 1380, 1450};

}  // namespace

TComputerSettings::TBytes TComputerSettings::ToBytes() const {
  // The zero fill matters: bytes 9 to 19 belong to no field and go out as 0.
  TBytes b{};
  PutU16(&b[0], UnitSystem);
  PutU16(&b[2], ModeSwitch);
  b[4] = PressureSetting;
  b[5] = AdjustSetting;
  PutU16(&b[6], CounterValue);
  b[8] = PpO2Limit;
  b[20] = ScaledValue;
  b[21] = StatusByte;
  PutI32(&b[22], RecordDate);
  PutI32(&b[26], RecordTime);
  return b;
}

// The caller must supply at least RecordSize readable bytes; bytes 9 to 19 are ignored, so they
// don't survive a round trip.
TComputerSettings TComputerSettings::FromBytes(const uint8_t* b) {
  TComputerSettings s;
  s.UnitSystem = GetU16(&b[0]);
  s.ModeSwitch = GetU16(&b[2]);
  s.PressureSetting = b[4];
  s.AdjustSetting = b[5];
  s.CounterValue = GetU16(&b[6]);
  s.PpO2Limit = b[8];
  s.ScaledValue = b[20];
  s.StatusByte = b[21];
  s.RecordDate = GetI32(&b[22]);
  s.RecordTime = GetI32(&b[26]);
  return s;
}

// The product is formed as int, so it can't overflow; 255 and 255 give 254, the largest result.
uint8_t ScaledValueOf(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 256); }

TComputerSettings SettingsFromImage(const TMemoryImage& image) {
  TComputerSettings s;
  s.UnitSystem = image[UnitModeAddress] & 1;
  s.ModeSwitch = (image[UnitModeAddress] >> 1) & 1;
  s.PressureSetting = image[PressureSettingAddress];
  s.AdjustSetting = image[AdjustSettingAddress];
  s.ScaledValue = ScaledValueOf(image[ScaleFactorAAddress], image[ScaleFactorBAddress]);
  s.StatusByte = image[StatusByteAddress];
  // The image holds this word high byte first, the reverse of the record's order.
  s.CounterValue = static_cast<uint16_t>(image[CounterValueAddress] << 8 | image[CounterValueAddress + 1]);
  s.PpO2Limit = image[PpO2LimitAddress];
  return s;
}

TComputerSettings SettingsFromDirect(const TSettingsBytes& b) {
  TComputerSettings s;
  s.UnitSystem = b.UnitByte & 1;
  s.ModeSwitch = (b.ModeByte >> 1) & 1;
  s.PressureSetting = b.Pressure;
  s.AdjustSetting = b.Adjust;
  s.PpO2Limit = b.PpO2;
  s.ScaledValue = ScaledValueOf(b.ScaleA, b.ScaleB);
  s.StatusByte = b.Status;
  s.CounterValue = b.Counter;
  return s;
}

bool HasModeSwitch(uint8_t model) { return model % 16 != 14; }
bool HasOxygenSetting(uint8_t model) { return model >= 0xF0; }

uint8_t PressureByte(int p, bool imperial) {
  p = std::clamp(p, 0, PressurePositions - 1);
  if (!imperial) return static_cast<uint8_t>(30 + 5 * p);
  // The byte is in bar: position 2 is 570 psi, and 570 / 14.5 = 39.3 is stored as 39.
  return static_cast<uint8_t>(Nearest((430.0 + 70.0 * p) / 14.5));
}

int PressurePosition(uint8_t byte, bool imperial) {
  long p = imperial ? Nearest((byte * 14.5 - 430.0) / 70.0) : Nearest((byte - 30.0) / 5.0);
  return static_cast<int>(std::clamp<long>(p, 0, PressurePositions - 1));
}

std::string PressureText(int p, bool imperial) {
  p = std::clamp(p, 0, PressurePositions - 1);
  char text[16];
  std::snprintf(text, sizeof text, "%5d%s", imperial ? ImperialPressures[p] : 30 + 5 * p, imperial ? " psi " : " bar ");
  return text;
}

uint8_t AdjustByte(int p) {
  p = std::clamp(p, 0, AdjustPositions - 1);
  return static_cast<uint8_t>(Nearest((K1 * std::exp(p / 24.0) + K2) * 512.0));
}

int AdjustPosition(uint8_t byte) {
  // byte / 512 - K2 stays positive (K2 < 0), so the logarithm is defined for every byte.
  long p = Nearest(24.0 * std::log((byte / 512.0 - K2) / K1));
  return static_cast<int>(std::clamp<long>(p, 0, AdjustPositions - 1));
}

std::string OxygenValue(int p) {
  p = std::clamp(p, 0, OxygenPositions - 1);
  char text[16];
  int hundredths = 120 + 5 * p;  // whole numbers, so no value rounds the wrong way
  std::snprintf(text, sizeof text, "%2d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

std::string HistoryFileName(uint32_t serial) {
  char name[16];
  // Takes the low byte first and leaves out the top byte of the serial number.
  std::snprintf(name, sizeof name, "%02X%02X%02X.HST", serial & 0xFF, (serial >> 8) & 0xFF, (serial >> 16) & 0xFF);
  return name;
}
