// The dive record: one logged dive, as kept in memory and in logbook files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/units.h"  // NoValue
#include "platform/rtl/stream.h"

constexpr uint16_t TypeDive = 160;
constexpr uint16_t TypeLogbook = 161;

// DiveType: four 2-bit fields; bits 8-9 are the nitrox mark, bits 0-1 the download's repetitive-dive mark.
constexpr uint16_t DiveTypeNitroxMask = 0x0300;
constexpr uint16_t DiveTypeNitrox = 0x0100;
// ModelFlags bit 8: the computer gave no value for PressureDrop.
constexpr uint16_t ModelFlagNoPressure = 0x0100;
// The deepest MaxDepth a download can give: the log entry's 16-bit reading in steps of 0.244 cm
// ends at 160 m, the computer's range.
constexpr int16_t DeepestLoggedDepth = 16000;  // cm

// The depth profile exactly as copied from the computer's profile memory.
struct TProfileBlock {
  std::vector<uint8_t> Bytes;
  uint16_t Count() const { return static_cast<uint16_t>(Bytes.size()); }
};

class TDive : public TStreamable {
 public:
  // An empty record: measured values NoValue, everything else zero or empty.
  TDive();
  // Reads the fields in stored order; a damaged record leaves the stream in error.
  explicit TDive(TStream& s);
  // A deep copy (the selection filter keeps copies of dives).
  std::unique_ptr<TDive> Clone() const;

  uint16_t StreamType() const override { return TypeDive; }
  void Store(TStream& s) const override;
  static std::unique_ptr<TStreamable> Load(TStream& s);
  static void Register();

  bool IsDownloaded() const { return LogTime != 0; }

  // Strings are counted strings of at most 255 characters in code page 437; empty means nil.
  int32_t Date = 0;
  uint16_t StartTime = NoValue;
  std::string Text1;
  std::string Text2;
  uint8_t AltitudeClass = 0;
  int16_t SurfaceInterval = NoValue;
  uint8_t Choice2 = 0;
  int16_t Value2 = NoValue;
  uint8_t Choice3 = 0;
  int16_t TankVolume = NoValue;
  int16_t MaxDepth = NoValue;
  int16_t DiveTime = NoValue;
  int16_t WaterTemp = NoValue;
  int16_t PressureDrop = NoValue;
  uint16_t DiveType = 0;
  uint16_t Activities = 0;
  std::string ActivityText;
  std::string Text3;
  std::string Text4;
  uint16_t ComputerFlags = 0;
  int16_t DiveNumber = 0;
  int32_t LogTime = 0;
  uint16_t ModelFlags = 0;
  std::array<uint8_t, 6> Reserved{};
  std::unique_ptr<TProfileBlock> Profile;
};
