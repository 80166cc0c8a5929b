/*
 * Checks the conversions against fixed dates, the edges of the calendar and a walk through its
 * whole range. The last test replaces the clock, so that Today and SecondsNow have known answers.
 */
#include "language/daynum.h"

#include <gtest/gtest.h>

#include "platform/rtl/clock.h"

TEST(DayNumber, KnownDays) {
  struct {
    int Day, Month, Year;
    int32_t Expected;
  } cases[] = {
      {1, 1, 1600, 0},      {31, 1, 1600, 30},     {1, 2, 1600, 31},       {29, 2, 1600, 59},
      {1, 3, 1600, 60},     {1, 1, 1601, 366},     {1, 1, 2000, 146097},   {5, 3, 1995, 144334},
      {5, 3, 95, 144334},   {31, 12, 3999, 876581}, {1, 1, 1900, 109573},
  };
  // Each row is checked both ways; the year 95 comes back as 1995, so the expected year is
  // adjusted for it.
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.Day, c.Month, c.Year), c.Expected) << c.Day << "." << c.Month << "." << c.Year;
    TDMY back = DateToDMY(c.Expected);
    EXPECT_EQ(back.Day, c.Day);
    EXPECT_EQ(back.Month, c.Month);
    EXPECT_EQ(back.Year, c.Year < 100 ? c.Year + 1900 : c.Year);
  }
}

// 1599 and 4000 lie just outside the range; 29 February 1900 fails because 1900 divides by 100 but
// not by 400.
TEST(DayNumber, InvalidDatesGiveMinusOne) {
  struct {
    int Day, Month, Year;
  } cases[] = {{31, 12, 1599}, {1, 1, 4000}, {29, 2, 1900}, {30, 2, 2000}, {31, 4, 2001},
               {0, 1, 2001},   {1, 0, 2001}, {1, 13, 2001}, {32, 1, 2001}};
  for (const auto& c : cases) EXPECT_EQ(DayNumber(c.Day, c.Month, c.Year), InvalidDate);
  EXPECT_EQ(DayNumber(29, 2, 2000), DayNumber(28, 2, 2000) + 1);
  TDMY none = DateToDMY(InvalidDate);
  EXPECT_EQ(none.Day + none.Month + none.Year, 0);
}

TEST(DayNumber, HugeDayNumbersOfDamagedFilesStillGiveADate) {
  TDMY far = DateToDMY(INT32_MAX);  // the arithmetic must not overflow (the sanitizer build checks)
  EXPECT_GE(far.Month, 1);
  EXPECT_LE(far.Month, 12);
  EXPECT_GT(far.Year, 4000);
  // The day after 31 December 3999 is 876582, one past the last accepted number.
  for (int32_t day : {InvalidDate, INT32_MIN, DayNumber(31, 12, 3999) + 1, INT32_MAX}) EXPECT_FALSE(IsCalendarDay(day)) << day;
  for (int32_t day : {0, DayNumber(14, 7, 2025), DayNumber(31, 12, 3999)}) EXPECT_TRUE(IsCalendarDay(day)) << day;
}

// 2400 is a leap year by the rule of 400, while 4000 is the exception to it.
TEST(DayNumber, LeapYears) {
  EXPECT_TRUE(IsLeapYear(1600));
  EXPECT_FALSE(IsLeapYear(1700));
  EXPECT_TRUE(IsLeapYear(1996));
  EXPECT_FALSE(IsLeapYear(4000));
  EXPECT_TRUE(IsLeapYear(2400));
}

TEST(DayNumber, EveryDayRoundTripsAndDaysFollowEachOther) {
  // Counts up by one per calendar day, so a gap or a repeat at a month or year end shows at once;
  // ASSERT stops at the first wrong day.
  int32_t expected = 0;
  for (int year = 1600; year <= 3999; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInMonth(month, year); ++day, ++expected) {
        ASSERT_EQ(DayNumber(day, month, year), expected) << day << "." << month << "." << year;
        TDMY back = DateToDMY(expected);
        ASSERT_TRUE(back.Day == day && back.Month == month && back.Year == year) << expected;
      }
}

TEST(DayNumber, DayOfWeekAndToday) {
  EXPECT_EQ(DayOfWeek(DayNumber(5, 3, 1995)), 0);  // a Sunday
  EXPECT_EQ(DayOfWeek(0), 6);                      // 1 January 1600 was a Saturday
  EXPECT_EQ(DayOfWeek(InvalidDate), 7);
  TDosDateTime t;
  t.Year = 2026, t.Month = 12, t.Day = 22, t.Hour = 13, t.Minute = 5, t.Second = 9;
  SetClockForTesting(t);
  EXPECT_EQ(Today(), DayNumber(22, 12, 2026));
  EXPECT_EQ(SecondsNow(), 13 * 3600 + 5 * 60 + 9);
  // The clock setting outlives this test, so the fixed time is withdrawn here.
  SetClockForTesting(std::nullopt);
}
