/*
 * Checks the dialog records byte by byte, then the dive operations on a small logbook. The DiveOps
 * fixture installs its own language strings before each test and clears them afterwards, since
 * they are shared by the whole program. Fill appends one dive per start time on successive days
 * and numbers them from 10, so a dive's number is its index plus 10. The expected values of the
 * shift and filter tests rest on that.
 */
#include "logbook/diveops.h"

#include <gtest/gtest.h>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "logbook/diveblock.h"
#include "platform/rtl/testing.h"

namespace {

TEST(DialogRecords, TimeShiftRecordIsFourWordsInFieldOrder) {
  // Words go low byte first: NoValue is FF 7F, -2 is FE FF and 0x0304 is 4, 3.
  ExpectRecordBytes<TTimeShiftRecord>({
      {{}, std::vector<uint8_t>(8, 0)},
      {{static_cast<uint16_t>(NoValue), 1, -2, 0x0304}, {0xFF, 0x7F, 1, 0, 0xFE, 0xFF, 4, 3}},
  });
}

TEST(DialogRecords, FilterRecordIsTwoDatesFiveWordsAndTheTextsReference) {
  TFilterRecord f;
  f.DateFrom = 155745;
  f.DateTo = -1;
  f.DepthOn = 1;
  f.DepthMin = -5;
  f.DepthMax = 3000;
  f.TypeMask = 0x0164;
  f.ActivityMask = 0x0801;
  // 155745 is 0x00026061, hence 61 60 02 00. The negative numbers go in two's complement, -5 as FB
  // FF, and 3000 is 0x0BB8.
  ExpectRecordBytes(f, {0x61, 0x60, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0xFB, 0xFF, 0xB8, 0x0B,
                        0x64, 0x01, 0x01, 0x08, 0, 0, 0, 0});  // no text: a nil reference
  // A text goes as a reference that FromBytes reads and releases.
  f.ActivityText = "wreck";
  TFilterRecord::TBytes b = f.ToBytes();
  // Kept before FromBytes runs, because that call zeroes the field, and the number is needed to
  // see that the reference was released.
  uint32_t ref = GetU32(&b[18]);
  EXPECT_NE(ref, 0u);
  EXPECT_EQ(TFilterRecord::FromBytes(b.data()).ActivityText, "wreck");
  EXPECT_EQ(GetU32(&b[18]), 0u);
  EXPECT_EQ(StringOfRef(ref), "");
}

class DiveOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The strings cover the special cases: hot-key marks to strip, a character 255 that ends a
    // type text, and flag texts that carry their own ", ".
    SetLanguageStrings({{150, "~S~hore"}, {151, "Boat"}, {152, "Night"}, {153, "Day"}, {154, "Fresh water"},
                        {155, "Sea\xFFignored"}, {156, "Nitrox"}, {160, "~W~reck"}, {161, "Cave"},
                        {171, "Photo"}, {180, "Deco, "}, {181, "Ascent, "}, {182, "Battery, "},
                        {183, "Error, "}});
  }
  void TearDown() override { SetLanguageStrings({}); }

  // Dives numbered from 10 on one day each, starting at the given minutes.
  void Fill(std::initializer_list<uint16_t> starts) {
    int32_t day = DayNumber(1, 6, 2026);
    for (uint16_t start : starts) {
      auto d = std::make_unique<TDive>();
      d->Date = day++;
      d->StartTime = start;
      // Inserting at Count() appends, so index i holds the i-th start time given.
      Logbook.AtInsert(Logbook.Count(), std::move(d));
    }
    Renumber(Logbook, 10);
  }
  TLogbook Logbook;
};

TEST_F(DiveOps, TimeShiftCarriesWholeDays) {
  Fill({10, 23 * 60 + 30, 10, NoValue});
  // The dates are read before any shift, as the shifts change them in place.
  int32_t day0 = Logbook.At(0)->Date, day1 = Logbook.At(1)->Date, day2 = Logbook.At(2)->Date;
  EXPECT_TRUE(ShiftTimes(Logbook, {30, 1, 10, 10}, 0));  // 00:10, 30 minutes earlier
  EXPECT_EQ(Logbook.At(0)->StartTime, 23 * 60 + 40);
  EXPECT_EQ(Logbook.At(0)->Date, day0 - 1);
  // 1410 + 60 = 1470, which is one day and 30 minutes.
  EXPECT_TRUE(ShiftTimes(Logbook, {60, 0, 11, 11}, 1));  // 23:30, one hour later
  EXPECT_EQ(Logbook.At(1)->StartTime, 30);
  EXPECT_EQ(Logbook.At(1)->Date, day1 + 1);
  // 10 - 1470 = -1460, which floors to -2 days and leaves -1460 + 2880 = 1420, or 23:40. The range
  // also takes in dive 13, which has no start time.
  EXPECT_TRUE(ShiftTimes(Logbook, {1470, 1, 12, 13}, 2));  // 1470 minutes earlier, two days back
  EXPECT_EQ(Logbook.At(2)->StartTime, 23 * 60 + 40);
  EXPECT_EQ(Logbook.At(2)->Date, day2 - 2);
  EXPECT_EQ(Logbook.At(3)->StartTime, NoValue);  // no time to shift: unchanged
}

TEST_F(DiveOps, TimeShiftRejectsBadRanges) {
  // The valid numbers here are 10 to 12.
  Fill({600, 600, 600});
  struct {
    TTimeShiftRecord Shift;
    int Focused;
  } bad[] = {
      {{60, 0, 10, 13}, 0},                                // beyond the last dive
      {{60, 0, 9, 11}, 0},                                 // before the first
      {{60, 0, 12, 11}, 0},                                // to < from
      {{static_cast<uint16_t>(NoValue), 0, 10, 10}, 0},  // empty shift
      {{60, 0, 10, 10}, 5},                                // no focused dive
  };
  for (const auto& b : bad) EXPECT_FALSE(ShiftTimes(Logbook, b.Shift, b.Focused));
  // A refused shift must leave all the dives as they were, including those inside the valid part
  // of the range.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Logbook.At(i)->StartTime, 600);
  // With no dives there is no focused one, so the shift is refused before the range is looked at.
  TLogbook empty;
  EXPECT_FALSE(ShiftTimes(empty, {60, 0, 1, 1}, 0));
}

TEST_F(DiveOps, FilterDepthBoundsAreStrict) {
  TDive d;
  d.Date = 100;
  d.MaxDepth = 3000;
  TFilterRecord f;
  f.DateFrom = 100;
  f.DateTo = 100;
  EXPECT_TRUE(FilterSelects(f, d));  // date only
  f.DepthOn = 1;
  f.DepthMin = 0;
  f.DepthMax = 3000;
  // 3000 is not below a DepthMax of 3000; the next check raises the bound by one and the dive
  // passes.
  EXPECT_FALSE(FilterSelects(f, d));
  f.DepthMax = 3001;
  EXPECT_TRUE(FilterSelects(f, d));
  f.DepthMin = 3000;
  EXPECT_FALSE(FilterSelects(f, d));
  // With the depth condition off, the refusal below can come only from the date.
  f.DepthOn = 0;
  f.DateFrom = 101;
  EXPECT_FALSE(FilterSelects(f, d));
}

TEST_F(DiveOps, FilterTypeActivitiesAndText) {
  TDive d;
  // Value 1 in the group at bit 8 and value 2 in the group at bit 2.
  d.DiveType = (1 << 8) | (2 << 2);
  d.Activities = 0b101;
  d.ActivityText = "Kelp forest";
  TFilterRecord f;
  // Leaves the new dive's own date inside the range, so the checks below turn on the other
  // conditions.
  f.DateTo = 1;
  EXPECT_TRUE(FilterSelects(f, d));
  f.TypeMask = 2 << 2;
  // The mask asks nothing of the group at bit 8, so the value the dive has there does not matter.
  EXPECT_TRUE(FilterSelects(f, d));
  f.TypeMask = 1 << 2;
  EXPECT_FALSE(FilterSelects(f, d));
  f.TypeMask = 0;
  f.ActivityMask = 0b100;
  EXPECT_TRUE(FilterSelects(f, d));
  // Bit 2 is present but bit 1 is not, and one missing activity is enough to refuse the dive.
  f.ActivityMask = 0b110;
  EXPECT_FALSE(FilterSelects(f, d));
  f.ActivityMask = 0;
  f.ActivityText = "KELP";
  EXPECT_TRUE(FilterSelects(f, d));
  f.ActivityText = "wreck";
  EXPECT_FALSE(FilterSelects(f, d));
  d.ActivityText.clear();
  f.ActivityText = "k";
  EXPECT_FALSE(FilterSelects(f, d));
}

TEST_F(DiveOps, FilteredLogbookKeepsOrderAndLeavesTheFullOneAlone) {
  Fill({600, 700, 800});
  // Only the middle dive gets a depth; the other two keep the default, which falls outside the
  // bounds 0 and 2000.
  Logbook.At(1)->MaxDepth = 1000;
  TFilterRecord f;
  f.DateFrom = Logbook.At(0)->Date;
  f.DateTo = Logbook.At(2)->Date;
  f.DepthOn = 1;
  f.DepthMax = 2000;
  int twins = 0;
  // Must be set before the filtered logbook is built, which takes over the notice as it is at that
  // moment.
  Logbook.TwinDiveNotice = [&twins] { ++twins; };
  auto filtered = BuildFilteredLogbook(Logbook, f);
  ASSERT_EQ(filtered->Count(), 1);
  // The copy keeps its number from the full logbook and is not renumbered from 1.
  EXPECT_EQ(filtered->At(0)->DiveNumber, 11);
  EXPECT_EQ(filtered->Limit(), 100);
  EXPECT_EQ(filtered->Delta(), 25);
  EXPECT_EQ(Logbook.Count(), 3);
  // It tells of twins as the full logbook does.
  filtered->Insert(filtered->At(0)->Clone());
  EXPECT_EQ(twins, 1);
}

TEST_F(DiveOps, RenumberAfterDeletingTheFirstDiveKeepsTheFirstNumber) {
  Fill({1, 2, 3});
  // Read before the deletion, which takes the dive holding the number away.
  int16_t first = Logbook.At(0)->DiveNumber;
  Logbook.AtFree(0);
  Renumber(Logbook, first);
  EXPECT_EQ(Logbook.At(0)->DiveNumber, 10);
  EXPECT_EQ(Logbook.At(1)->DiveNumber, 11);
}

TEST_F(DiveOps, Texts) {
  EXPECT_EQ(DiveTypeText(0), "");
  EXPECT_EQ(DiveTypeText(0x0003), "");  // the repetitive-dive mark is not shown
  EXPECT_EQ(DiveTypeText((1 << 8) | (1 << 2) | (2 << 4) | (2 << 6)), "Nitrox, Shore, Night, Sea");
  EXPECT_EQ(ActivitiesText(0b1, ""), "Wreck");
  EXPECT_EQ(ActivitiesText(0b11, "Kelp"), "Wreck, Cave, Kelp");
  EXPECT_EQ(ActivitiesText(0, "Kelp"), "Kelp");
  EXPECT_EQ(ActivitiesText(0, std::string(70, 'x')).size(), 60u);
  // The exports write the text whole.
  EXPECT_EQ(WholeActivitiesText(0b11, std::string(255, 'x')), "Wreck, Cave, " + std::string(255, 'x'));
  // 0x39 has the bits 0, 3, 4 and 5 set, which are all the flags that have a text.
  EXPECT_EQ(ComputerFlagsText(0x39), "Deco, Ascent, Battery, Error");
  EXPECT_EQ(ComputerFlagsText(0x08), "Ascent");
  // Bits 1 and 2 have no text, so nothing is added and there is no separator to cut.
  EXPECT_EQ(ComputerFlagsText(0x06), "");
}

}  // namespace
