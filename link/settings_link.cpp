/*
 * Moves the user settings between the PC and the computer, a memory byte at a time, through the
 * link's command routines. The direct read sets its own line speed and gets attention first, while
 * the write begins with a wake-up. Both end with FinishCommands and return its flags to the
 * caller. The model code decides which settings are written.
 */
#include "link/settings_link.h"

#include "link/serial.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

bool HasNoPressureSettings(uint8_t model) {
  // Only the low nibble matters: 0xFB gives 11 and is true, 0xFC gives 12 and is false.
  int m = model % 16;
  return m == 11 || m == 13 || m == 14 || m == 15;
}

uint32_t QcSerialNumber(const TMemoryImage& image) {
  const size_t at = SerialNumberAddress;
  // Bytes 1, 2, 3 in memory give 0x030201, or 197121.
  return static_cast<uint32_t>(image[at + 2]) << 16 | static_cast<uint32_t>(image[at + 1]) << 8 | image[at];
}

TDirectRead ReadSettingsDirect(TLink& link) {
  TDirectRead r;
  SetBaud(link, 4800);
  Delay(100);
  Attention(link, 1.0);
  TSettingsBytes& b = r.Bytes;
  b.Model = ReadMemoryByte(link, ModelCodeAddress);
  b.UnitByte = ReadMemoryByte(link, UnitModeAddress);
  b.ModeByte = ReadMemoryByte(link, UnitModeAddress);
  b.Pressure = ReadMemoryByte(link, PressureSettingAddress);
  b.Adjust = ReadMemoryByte(link, AdjustSettingAddress);
  b.PpO2 = ReadMemoryByte(link, PpO2LimitAddress);
  b.ScaleA = ReadMemoryByte(link, ScaleFactorAAddress);
  b.ScaleB = ReadMemoryByte(link, ScaleFactorBAddress);
  b.Status = ReadMemoryByte(link, StatusByteAddress);
  // Unlike the serial number, the counter has its low byte at the higher address.
  uint8_t low = ReadMemoryByte(link, CounterValueAddress + 1);
  uint8_t high = ReadMemoryByte(link, CounterValueAddress);
  b.Counter = static_cast<uint16_t>(high << 8 | low);
  const size_t at = SerialNumberAddress;
  // Separate declarations fix the order of the three reads on the line; inside one expression it
  // would be unspecified.
  uint32_t s2 = ReadMemoryByte(link, at + 2), s1 = ReadMemoryByte(link, at + 1), s0 = ReadMemoryByte(link, at);
  b.Serial = s2 << 16 | s1 << 8 | s0;
  r.Flags = FinishCommands(link);
  // Taken after FinishCommands, so a time-out flag set there counts too.
  r.TimedOut = link.State.TimeoutFlag;
  return r;
}

TFinishFlags WriteSettingsCommands(TLink& link, const TSettingsToWrite& s, uint8_t model) {
  WakeUp(link);
  if (model >= 0xF0) {
    WriteMemoryByte(link, PpO2LimitAddress, s.PpO2Limit);
    WritePagedNibbles(link, PpO2LimitCell, {static_cast<uint8_t>(s.PpO2Limit % 16)});
  }
  // Mode 1 with unit system 1 gives 3. Both must be 0 or 1, as a larger unit value would spill
  // into the mode bit.
  uint8_t v = static_cast<uint8_t>(s.ModeSwitch * 2 + s.UnitSystem);
  WriteMemoryByte(link, UnitModeAddress, v);
  WritePagedNibbles(link, UnitSystemCell, {s.UnitSystem == 1 ? UnitCellImperial : UnitCellMetric});
  WritePagedNibbles(link, UnitModeCells, {static_cast<uint8_t>(v % 16), static_cast<uint8_t>(v / 16)});
  WriteMemoryByte(link, PressureSettingAddress, s.PressureSetting);
  // The working copy takes nibbles, low one first: 0xA5 goes out as 5, then 10.
  WritePagedNibbles(link, PressureSettingCells,
                    {static_cast<uint8_t>(s.PressureSetting & 15), static_cast<uint8_t>(s.PressureSetting >> 4)});
  if (!HasNoPressureSettings(model)) {
    WriteMemoryByte(link, AdjustSettingAddress, s.AdjustSetting);
    WritePagedNibbles(link, AdjustSettingCells,
                      {static_cast<uint8_t>(s.AdjustSetting & 15), static_cast<uint8_t>(s.AdjustSetting >> 4)});
  }
  return FinishCommands(link);
}
