#include "language/units.h"

#include <gtest/gtest.h>

namespace {

class Units : public ::testing::Test {
 protected:
  void TearDown() override { CurrentUnits = usMetric; }
};

TEST_F(Units, DepthShownInPaneEditorAndImperial) {
  EXPECT_EQ(FormatPaneNumber(2550, cvLength, 5), " 25.5 m");
  EXPECT_EQ(EditorValue(2550, cvLength), 26);
  EXPECT_EQ(FormatPaneNumber(NoValue, cvLength, 5), "        ");
  CurrentUnits = usImperial;
  EXPECT_EQ(FormatPaneNumber(2550, cvLength, 5), "   84 ft");
  EXPECT_EQ(EditorValue(2550, cvLength), 84);
}

TEST_F(Units, PaneShowsOtherKindsAsWholeNumbers) {
  EXPECT_EQ(FormatPaneNumber(2150, cvTemperature, 4), "  22 \xF8" "C");
  EXPECT_EQ(FormatPaneNumber(1250, cvVolume, 3), " 13 l");
  EXPECT_EQ(FormatPaneNumber(47, cvNone, 3), "  0");  // conversion 0: v / 100 in metric units
  CurrentUnits = usImperial;
  EXPECT_EQ(FormatPaneNumber(47, cvNone, 3), " 47");
  EXPECT_EQ(FormatPaneNumber(20000, cvPressure, 5), " 2901 psi");
}

TEST_F(Units, EnteredValues) {
  EXPECT_EQ(FromDisplay(25, cvLength), 2500);
  EXPECT_EQ(FromDisplay(326, cvLength), 32600);
  EXPECT_EQ(FromDisplay(327, cvLength), NoValue);
  EXPECT_EQ(FromDisplay(-2, cvTemperature), -200);
  EXPECT_EQ(FromDisplay(47, cvNone), 47);
  CurrentUnits = usImperial;
  EXPECT_EQ(FromDisplay(100, cvTemperature), 3778);
  EXPECT_EQ(FromDisplay(84, cvLength), 2545);
  EXPECT_EQ(FromDisplay(3000, cvPressure), 20684);
  // Beyond what the 16-bit field holds: no value instead of a wrapped number.
  EXPECT_EQ(FromDisplay(1082, cvLength), NoValue);
  EXPECT_EQ(FromDisplay(5000, cvPressure), NoValue);
  EXPECT_EQ(FromDisplay(-10000, cvTemperature), NoValue);
}

TEST_F(Units, RoundingIsHalfAwayFromZero) {
  EXPECT_EQ(Nearest(2.5), 3);
  EXPECT_EQ(Nearest(-2.5), -3);
  EXPECT_EQ(Nearest(2.49), 2);
  EXPECT_EQ(UnitLabel(cvPressure, usImperial), "psi");
  EXPECT_EQ(UnitLabel(cvNone, usMetric), "");
}

}  // namespace
