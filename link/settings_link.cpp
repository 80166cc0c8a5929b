/*
 * Moves the user settings between the program and the dive computer by commands for single memory
 * bytes. Reading and writing both wake the computer first, then run a fixed list of commands and
 * end with FinishCommands. The read does not stop at a time-out, so its bytes mean something only
 * when TimedOut is false.
 */
#include "link/settings_link.h"

#include "link/serial.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

bool HasNoPressureSettings(uint8_t model) {
  int m = model % 16;
  return m == 11 || m == 13 || m == 14 || m == 15;
}

uint32_t QcSerialNumber(const TMemoryImage& image) {
  // These are addresses 0x7EF, 0x7EE and 0x7ED, the bytes ReadSettingsDirect uses for the serial
  // number.
  return static_cast<uint32_t>(image[2031]) << 16 | static_cast<uint32_t>(image[2030]) << 8 | image[2029];
}

TDirectRead ReadSettingsDirect(TLink& link) {
  TDirectRead r;
  SetBaud(link, 4800);
  Delay(100);
  Attention(link, 1.0);
  TSettingsBytes& b = r.Bytes;
  b.Model = ReadMemoryByte(link, 0x7BC);
  b.UnitByte = ReadMemoryByte(link, 0x7D2);
  b.ModeByte = ReadMemoryByte(link, 0x7D2);
  b.Pressure = ReadMemoryByte(link, 0x7DE);
  b.Adjust = ReadMemoryByte(link, 0x7EB);
  b.PpO2 = ReadMemoryByte(link, 0x7D3);
  b.ScaleA = ReadMemoryByte(link, 0x7E1);
  b.ScaleB = ReadMemoryByte(link, 0x7F0);
  b.Status = ReadMemoryByte(link, 0x7F1);
  // Named values fix the order of the commands, which the operands of | would leave open.
  uint8_t low = ReadMemoryByte(link, 0x7F3);
  uint8_t high = ReadMemoryByte(link, 0x7F2);
  b.Counter = static_cast<uint16_t>(high << 8 | low);
  uint32_t s2 = ReadMemoryByte(link, 0x7EF), s1 = ReadMemoryByte(link, 0x7EE), s0 = ReadMemoryByte(link, 0x7ED);
  b.Serial = s2 << 16 | s1 << 8 | s0;
  r.Flags = FinishCommands(link);
  // Taken last, so that a time-out during FinishCommands counts too.
  r.TimedOut = link.State.TimeoutFlag;
  return r;
}

TFinishFlags WriteSettingsCommands(TLink& link, const TSettingsToWrite& s, uint8_t model) {
  WakeUp(link);
  if (model >= 0xF0) {
    WriteMemoryByte(link, 0x7D3, s.PpO2Limit);
    WritePagedNibbles(link, 3, 0x2B, {static_cast<uint8_t>(s.PpO2Limit % 16)});
  }
  // Mode 1 and unit 1 give 3. The unit must be 0 or 1, or it would spill into the mode bit. The
  // paged copy below takes the low nibble first: 3, then 0.
  uint8_t v = static_cast<uint8_t>(s.ModeSwitch * 2 + s.UnitSystem);
  WriteMemoryByte(link, 0x7D2, v);
  WritePagedNibbles(link, 1, 0x74, {static_cast<uint8_t>(s.UnitSystem == 1 ? 12 : 8)});
  WritePagedNibbles(link, 3, 0x1E, {static_cast<uint8_t>(v % 16), static_cast<uint8_t>(v / 16)});
  WriteMemoryByte(link, 0x7DE, s.PressureSetting);
  WritePagedNibbles(link, 2, 0xC0, {static_cast<uint8_t>(s.PressureSetting & 15), static_cast<uint8_t>(s.PressureSetting >> 4)});
  if (!HasNoPressureSettings(model)) {
    WriteMemoryByte(link, 0x7EB, s.AdjustSetting);
    WritePagedNibbles(link, 2, 0xE2, {static_cast<uint8_t>(s.AdjustSetting & 15), static_cast<uint8_t>(s.AdjustSetting >> 4)});
  }
  return FinishCommands(link);
}
