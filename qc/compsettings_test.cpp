// The settings map: the record's layout, the conversions of the controls and the record taken
// from a memory image.
#include "qc/compsettings.h"

#include <gtest/gtest.h>

namespace {

// Distinct values in the fields make a swapped offset or byte order show up. The date 155745 is
// 0x00026061, stored as 61 60 02 00, and the time 3661 is 0x0E4D, stored as 4D 0E 00 00.
TEST(ComputerSettings, RecordIsThirtyBytesInFieldOrder) {
  TComputerSettings s;
  s.UnitSystem = 1;
  s.ModeSwitch = 1;
  s.PressureSetting = 70;
  s.AdjustSetting = 40;
  s.CounterValue = 0x1234;
  s.PpO2Limit = 4;
  s.ScaledValue = 100;
  s.StatusByte = 0x21;
  s.RecordDate = 155745;
  s.RecordTime = 3661;
  TComputerSettings::TBytes b = s.ToBytes();
  const uint8_t expected[30] = {1, 0, 1, 0, 70, 40, 0x34, 0x12, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                100, 0x21, 0x61, 0x60, 0x02, 0x00, 0x4D, 0x0E, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), std::vector<uint8_t>(expected, expected + 30));
  TComputerSettings back = TComputerSettings::FromBytes(b.data());
  EXPECT_EQ(back.ToBytes(), b);
}

TEST(ComputerSettings, FromImageTakesTheMappedBytes) {
  TMemoryImage image;
  // Bit 0 is the unit and bit 1 the mode switch, so 0x03 sets both from one byte.
  image[UnitModeAddress] = 0x03;
  image[PpO2LimitAddress] = 5;
  image[PressureSettingAddress] = 60;
  image[ScaleFactorAAddress] = 200;
  image[ScaleFactorBAddress] = 128;
  image[AdjustSettingAddress] = 50;
  image[StatusByteAddress] = 0x10;
  image[CounterValueAddress] = 0x01;
  image[CounterValueAddress + 1] = 0x02;
  TComputerSettings s = SettingsFromImage(image);
  EXPECT_EQ(s.UnitSystem, 1);
  EXPECT_EQ(s.ModeSwitch, 1);
  EXPECT_EQ(s.PpO2Limit, 5);
  EXPECT_EQ(s.PressureSetting, 60);
  EXPECT_EQ(s.ScaledValue, 100);  // 200 x 128 div 256
  EXPECT_EQ(s.AdjustSetting, 50);
  EXPECT_EQ(s.StatusByte, 0x10);
  EXPECT_EQ(s.CounterValue, 0x0102);  // most significant byte first
}

TEST(ComputerSettings, ModelTests) {
  // 0x2E is the case whose low four bits are 14, which alone rules out the mode switch; 0xEF lies
  // just below the 0xF0 where the oxygen setting starts.
  struct {
    uint8_t Model;
    bool Mode, Pressure, Oxygen;
  } cases[] = {{0x2E, false, false, false}, {0x2B, true, false, false}, {0xF2, true, true, true},
               {0x2D, true, false, false}, {0xEF, true, false, false}, {0x20, true, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasModeSwitch(c.Model), c.Mode) << int(c.Model);
    EXPECT_EQ(!HasNoPressureSettings(c.Model), c.Pressure) << int(c.Model);
    EXPECT_EQ(HasOxygenSetting(c.Model), c.Oxygen) << int(c.Model);
  }
}

TEST(ComputerSettings, PressureControlConversions) {
  EXPECT_EQ(PressureByte(14, false), 100);
  EXPECT_EQ(PressureByte(14, true), 97);  // R(1410 / 14.5)
  EXPECT_EQ(PressureText(14, false), "  100 bar ");
  EXPECT_EQ(PressureText(14, true), " 1450 psi ");
  EXPECT_EQ(PressureByte(2, false), 40);
  EXPECT_EQ(PressureByte(2, true), 39);  // the unit changes, the position stays
  // Imperial positions are about 4.8 bar apart, while rounding to a whole byte moves a value by at
  // most 0.5, so each byte leads back to its own position.
  for (int p = 0; p < PressurePositions; ++p) {
    EXPECT_EQ(PressurePosition(PressureByte(p, false), false), p);
    EXPECT_EQ(PressurePosition(PressureByte(p, true), true), p);
  }
  // Bytes outside the range clamp to its ends.
  EXPECT_EQ(PressurePosition(0, false), 0);
  EXPECT_EQ(PressurePosition(255, false), 14);
  // 255 x 14.5 is 3697.5 psi, which works out at position 47 before the clamp.
  EXPECT_EQ(PressurePosition(255, true), 14);
}

TEST(ComputerSettings, AdjustControlConversions) {
  // The curve starts at 0.05, and 0.05 x 512 = 25.6 rounds to 26.
  EXPECT_EQ(AdjustByte(0), 26);
  EXPECT_EQ(AdjustByte(23), 97);
  EXPECT_EQ(AdjustPosition(26), 0);
  EXPECT_EQ(AdjustPosition(97), 23);
  // Positions lie closest at the low end of the curve, yet still almost two byte values apart, so
  // rounding never merges neighbours.
  for (int p = 0; p < AdjustPositions; ++p) EXPECT_EQ(AdjustPosition(AdjustByte(p)), p);
  // Byte 0 lies below the curve's start: the logarithm is negative and gives about -20, which the
  // clamp raises to 0.
  EXPECT_EQ(AdjustPosition(0), 0);
  EXPECT_EQ(AdjustPosition(255), 23);
}

TEST(ComputerSettings, OxygenValuesAndHistoryNames) {
  EXPECT_EQ(OxygenValue(0), " 1.20");
  EXPECT_EQ(OxygenValue(4), " 1.40");
  EXPECT_EQ(OxygenValue(15), " 1.95");
  // A position past the end is held at 15, so the text stays within five columns.
  EXPECT_EQ(OxygenValue(200), " 1.95");
  EXPECT_EQ(HistoryFileName(0x2C1B0A), "0A1B2C.HST");  // the serial number's bytes in memory order
}

}  // namespace
