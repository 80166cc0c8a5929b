// qc's link sequences for the user settings: the direct read by commands and the write after a
// transfer. The window, the record and the history belong to the settings program; these move
// the bytes.
#pragma once

#include <cstdint>

#include "link/commands.h"
#include "link/link.h"
#include "link/memimage.h"

// Memory bytes read by the direct read, in its order.
struct TSettingsBytes {
  uint8_t Model = 0;      // 0x7BC
  uint8_t UnitByte = 0;   // 0x7D2, first read: bit 0 is the unit system
  uint8_t ModeByte = 0;   // 0x7D2, second read: bit 1 is the mode switch
  uint8_t Pressure = 0;   // 0x7DE
  uint8_t Adjust = 0;     // 0x7EB
  uint8_t PpO2 = 0;       // 0x7D3
  uint8_t ScaleA = 0;     // 0x7E1
  uint8_t ScaleB = 0;     // 0x7F0
  uint8_t Status = 0;     // 0x7F1
  uint16_t Counter = 0;   // 0x7F2 (high) and 0x7F3 (low)
  uint32_t Serial = 0;    // 0x7EF x 65536 + 0x7EE x 256 + 0x7ED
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

// qc's serial number of an image: byte 2031 x 65536 + byte 2030 x 256 + byte 2029.
uint32_t QcSerialNumber(const TMemoryImage& image);

// Models without the pressure settings: low nibble 11, 13, 14 or 15.
bool HasNoPressureSettings(uint8_t model);
