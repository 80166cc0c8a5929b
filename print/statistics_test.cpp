/*
 * Checks the statistics texts against exact strings, and the counting against a small logbook
 * whose depths lie on and around the band limits.
 */
#include "print/statistics.h"

#include "print/testing.h"

namespace {

TEST(Statistics, TextsOfCountsAndTimes) {
  EXPECT_EQ(CountText(3, 12), "   3  ( 25 %)");
  EXPECT_EQ(CountText(12, 12), "  12  (100 %)");
  EXPECT_EQ(CountText(1, 3), "   1  ( 33 %)");
  EXPECT_EQ(CountText(0, 0), "   0");
  EXPECT_EQ(TimeText(125), "      2:05");
  EXPECT_EQ(TimeText(0), "      0:00");
}

TEST(Statistics, CountsDepthBandsTypesAndActivities) {
  TLogbook logbook;
  // Depths in cm: the band of the rounded whole metres.
  for (int depth : {1000, 1049, 1050, 2000, 3001, 4000, 5000, 5049, 5050, int{NoValue}, -100})
    AddNextDay(logbook, DepthDive(static_cast<int16_t>(depth)));
  auto typed = DepthDive(900, NoValue);
  typed->DiveType = 0x0100 | 0x0004 | 0x0020 | 0x0080;  // nitrox, bits 2, 5, 7
  // Bits 0 and 11, the two ends of the counted range.
  typed->Activities = 0x0801;
  typed->SurfaceInterval = 60;
  typed->ActivityText = "Cave";
  AddNextDay(logbook, std::move(typed));
  TStatCounts c = CountStatistics(&logbook);
  EXPECT_EQ(c.Total, 12);
  EXPECT_EQ(c.TimeSum, 11 * 40);  // the dive without a time adds nothing
  EXPECT_EQ(c.Repetitive, 1);
  // 10 m (1049 cm) stays in the first band and 11 m (1050 cm) opens the second. The last band
  // holds 5050 cm, the missing depth and the negative one; the 900 cm dive added later is the
  // first band's third.
  const int bands[6] = {3, 2, 1, 1, 2, 3};
  for (int b = 0; b < 6; ++b) EXPECT_EQ(c.Bands[b], bands[b]) << "band " << b + 1;
  EXPECT_EQ(c.TypeBits[8], 1);
  EXPECT_EQ(c.TypeBits[2], 1);
  EXPECT_EQ(c.TypeBits[3], 0);
  EXPECT_EQ(c.TypeBits[5], 1);
  EXPECT_EQ(c.TypeBits[7], 1);
  EXPECT_EQ(c.ActivityBits[0], 1);
  EXPECT_EQ(c.ActivityBits[11], 1);
  EXPECT_EQ(c.OtherActivity, 1);
  EXPECT_EQ(CountStatistics(nullptr).Total, 0);
}

}  // namespace
