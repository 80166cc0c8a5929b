// qc's link sequences for the user settings: the direct read by commands and the write after a
// transfer. The window, the record and the history belong to the settings program; these move
// the bytes.
#pragma once

#include <cstdint>

#include "link/commands.h"
#include "link/link.h"
#include "link/memimage.h"

// Memory bytes read by the direct read, in its order (their places: memorymap.h).
struct TSettingsBytes {
  uint8_t Model = 0;
  uint8_t UnitByte = 0;   // the unit and mode byte, first read: bit 0 is the unit system
  uint8_t ModeByte = 0;   // the same byte, second read: bit 1 is the mode switch
  uint8_t Pressure = 0;
  uint8_t Adjust = 0;
  uint8_t PpO2 = 0;
  uint8_t ScaleA = 0;
  uint8_t ScaleB = 0;
  uint8_t Status = 0;
  uint16_t Counter = 0;   // high byte first in memory
  uint32_t Serial = 0;    // its last byte x 65536 + the middle one x 256 + the first
};

struct TDirectRead {
  TSettingsBytes Bytes;
  TFinishFlags Flags;
  bool TimedOut = false;  // the dispatcher reports StrNoValidAnswer
};

// 4800 baud, 100 ms, attention, every setting by ReadMemoryByte, then FinishCommands.
TDirectRead ReadSettingsDirect(TLink& link);

struct TSettingsToWrite {
  uint8_t UnitSystem = 0;
  uint8_t ModeSwitch = 0;
  uint8_t PressureSetting = 0;
  uint8_t AdjustSetting = 0;
  uint8_t PpO2Limit = 0;
};

// The write after a verified transfer: wake-up, each setting into memory and the computer's
// working copy (as the model allows), FinishCommands.
TFinishFlags WriteSettingsCommands(TLink& link, const TSettingsToWrite& settings, uint8_t model);

// qc's serial number of an image: its three bytes, the first the least significant.
uint32_t QcSerialNumber(const TMemoryImage& image);

// Models without the pressure settings: low nibble 11, 13, 14 or 15.
bool HasNoPressureSettings(uint8_t model);
