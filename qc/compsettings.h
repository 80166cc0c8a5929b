// The computer's user settings: the 30-byte record that the settings window exchanges with its
// controls and that the history files hold, the conversions of the controls, and how the record
// is taken from a memory image or from the bytes of a direct read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/memimage.h"
#include "link/settings_link.h"

struct TComputerSettings {
  static constexpr size_t RecordSize = 30;
  uint16_t UnitSystem = 0;  // 0 metric (bar), 1 imperial (psi)
  uint16_t ModeSwitch = 0;
  uint8_t PressureSetting = 0;
  uint8_t AdjustSetting = 0;
  uint16_t CounterValue = 0;
  uint8_t PpO2Limit = 0;
  uint8_t ScaledValue = 0;
  uint8_t StatusByte = 0;
  int32_t RecordDate = 0;  // day number when logged
  int32_t RecordTime = 0;  // seconds since midnight when logged

  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TComputerSettings FromBytes(const uint8_t* bytes);
};

// The settings of a memory image (PpO2Limit included), its model code and serial number.
TComputerSettings SettingsFromImage(const TMemoryImage& image);
TComputerSettings SettingsFromDirect(const TSettingsBytes& bytes);
uint8_t ScaledValueOf(uint8_t a, uint8_t b);

bool HasModeSwitch(uint8_t model);
bool HasOxygenSetting(uint8_t model);

// Control A: pressure positions 0..14.
constexpr int PressurePositions = 15;
uint8_t PressureByte(int position, bool imperial);
int PressurePosition(uint8_t byte, bool imperial);
// "  100 bar " / " 1450 psi ": the number right-aligned in 5 columns.
std::string PressureText(int position, bool imperial);

// Control B: adjustment positions 0..23.
constexpr int AdjustPositions = 24;
uint8_t AdjustByte(int position);
int AdjustPosition(uint8_t byte);

// Control C: oxygen positions 0..15, 1.20 .. 1.95 bar.
constexpr int OxygenPositions = 16;
// " 1.40": 1.20 + 0.05 x position with two decimals in 5 columns.
std::string OxygenValue(int position);

// The history file of a serial number: "0A1B2C.HST" for the serial number's bytes 0x0A, 0x1B, 0x2C
// in memory order.
std::string HistoryFileName(uint32_t serial);
