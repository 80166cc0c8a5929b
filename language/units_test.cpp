/*
 * Checks the conversions and texts with values chosen at rounding limits and at the limits of the
 * 16-bit field. Expected numbers include the loss by rounding, so a value need not survive the way
 * out and back.
 */
#include "language/units.h"

#include <gtest/gtest.h>

namespace {

const TFormatSettings Metric(usMetric), Imperial(usImperial);

TEST(Units, DepthShownInPaneEditorAndImperial) {
  EXPECT_EQ(FormatPaneNumber(Metric, 2550, cvLength, 5), " 25.5 m");
  // The pane keeps the tenth, while the editor's whole number rounds 25.5 up.
  EXPECT_EQ(EditorValue(Metric, 2550, cvLength), 26);
  EXPECT_EQ(FormatPaneNumber(Metric, NoValue, cvLength, 5), "        ");
  EXPECT_EQ(FormatPaneNumber(Imperial, 2550, cvLength, 5), "   84 ft");
  EXPECT_EQ(EditorValue(Imperial, 2550, cvLength), 84);
}

TEST(Units, PaneShowsOtherKindsAsWholeNumbers) {
  EXPECT_EQ(FormatPaneNumber(Metric, 2150, cvTemperature, 4), "  22 \xF8" "C");
  EXPECT_EQ(FormatPaneNumber(Metric, 1250, cvVolume, 3), " 13 l");
  EXPECT_EQ(FormatPaneNumber(Metric, 47, cvNone, 3), "  0");  // conversion 0: v / 100 in metric units
  EXPECT_EQ(FormatPaneNumber(Imperial, 47, cvNone, 3), " 47");
  // 20000 * 14.5038 / 100 is 2900.76.
  EXPECT_EQ(FormatPaneNumber(Imperial, 20000, cvPressure, 5), " 2901 psi");
}

TEST(Units, EnteredValues) {
  EXPECT_EQ(FromDisplay(Metric, 25, cvLength), 2500);
  EXPECT_EQ(FromDisplay(Metric, 326, cvLength), 32600);
  // 32700 would fit 16 bits; the metric limit of 326 refuses it first.
  EXPECT_EQ(FromDisplay(Metric, 327, cvLength), NoValue);
  EXPECT_EQ(FromDisplay(Metric, -2, cvTemperature), -200);
  EXPECT_EQ(FromDisplay(Metric, 47, cvNone), 47);
  EXPECT_EQ(FromDisplay(Imperial, 100, cvTemperature), 3778);
  // 84 ft gives 2545, not the 2550 that is also shown as 84 ft.
  EXPECT_EQ(FromDisplay(Imperial, 84, cvLength), 2545);
  EXPECT_EQ(FromDisplay(Imperial, 3000, cvPressure), 20684);
  // Beyond what the 16-bit field holds: no value instead of a wrapped number.
  EXPECT_EQ(FromDisplay(Imperial, 1082, cvLength), NoValue);
  // 5000 / 14.5038 * 100 is about 34474, above 32767.
  EXPECT_EQ(FromDisplay(Imperial, 5000, cvPressure), NoValue);
  EXPECT_EQ(FromDisplay(Imperial, -10000, cvTemperature), NoValue);
}

TEST(Units, LengthsWithADecimal) {
  EXPECT_EQ(FromDisplay(Metric, 18.5, cvLength), 1850);
  EXPECT_EQ(FromDisplay(Metric, 0.3, cvLength), 30);
  EXPECT_EQ(FromDisplay(Metric, 326.5, cvLength), NoValue);
  EXPECT_EQ(FromDisplay(Imperial, 60.5, cvLength), 1833);
  // In the last row 0.5 tenths round up to 0.1 m, while 0.165 ft rounds to 0.
  const struct {
    int16_t Value;
    const char* Metric;
    const char* Imperial;
  } shown[] = {{2550, "25.5", "84"}, {2500, "25", "83"}, {2549, "25.5", "84"}, {2596, "26", "86"}, {5, "0.1", "0"}};
  for (const auto& c : shown) {
    // Plain Metric is the settings object; c.Metric is the expected text.
    EXPECT_EQ(EditorLengthText(Metric, c.Value), c.Metric) << c.Value;
    EXPECT_EQ(EditorLengthText(Imperial, c.Value), c.Imperial) << c.Value;
  }
}

TEST(Units, RoundingIsHalfAwayFromZero) {
  EXPECT_EQ(Nearest(2.5), 3);
  EXPECT_EQ(Nearest(-2.5), -3);
  EXPECT_EQ(Nearest(2.49), 2);
  EXPECT_EQ(UnitLabel(cvPressure, usImperial), "psi");
  EXPECT_EQ(UnitLabel(cvNone, usMetric), "");
}

}  // namespace
