/*
 * Checks formatting and parsing of dates, times and dive numbers against expected texts and
 * values, mostly in tables of picture, input and result. The fixture supplies the settings that
 * the date functions and FormatTime read, with a fixed current year and month. Expected dates are
 * built with DayNumber, so these tests rely on that function as well as on the pictures.
 */
#include "language/datefmt.h"

#include <gtest/gtest.h>

#include "language/daynum.h"

namespace {

// GoogleTest builds a new fixture for each test, so a month name or separator changed in one does
// not reach the others.
class DateFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed defaults make the fallback of ParseDate the same on whatever day the tests run.
    Format.CurrentYear = 2026;
    Format.CurrentMonth = 12;
  }
  TFormatSettings Format;
};

TEST_F(DateFormat, Pictures) {
  // This day was a Sunday, and its one-digit day and month show the padding: "0" for lower-case
  // letters, a blank for capitals.
  int32_t day = DayNumber(5, 3, 1995);
  struct {
    const char* Picture;
    const char* Expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/03/1995"},
      {"DD/MM/YY", " 5/ 3/95"},
      {"mm/dd/yy", "03/05/95"},
      {"yyyy-mm-dd", "1995-03-05"},
      {"dd. nnnnnnnnn yyyy", "05. March     1995"},
      {"www, DD. NNN", "Sun,  5. MAR"},
      {"WWW dd", "SUN 05"},
      {"Www dd", "WSu 05"},  // the field starts at the first lower-case letter
  };
  // The picture is added to the message, as the line alone would not tell which case failed.
  for (const auto& c : cases) EXPECT_EQ(FormatDate(Format, c.Picture, day), c.Expected) << c.Picture;
}

TEST_F(DateFormat, InvalidDateKeepsOnlyTheSeparators) {
  // Ten characters stay ten: the fields turn blank, and the slashes pass through the separator
  // replacement.
  EXPECT_EQ(FormatDate(Format, "dd/mm/yyyy", InvalidDate), "  /  /    ");
  EXPECT_EQ(FormatDate(Format, "www nn", InvalidDate), "      ");
}

TEST_F(DateFormat, NamesInCapitalsUseTheNationalTable) {
  // The hex escape ends at the v, which is no hex digit, so it stands for the single byte 0x82.
  Format.SetMonthName(2, "f\x82vrier");  // février; the table gives é the capital E
  EXPECT_EQ(FormatDate(Format, "NNNNNNN", DayNumber(1, 2, 2000)), "FEVRIER");
  // Typed without its accent the name still matches, because both sides become FEVRIER before they
  // are compared.
  EXPECT_EQ(ParseDate(Format, "dd nnnnnnn yyyy", "01 fevrier 2000"), DayNumber(1, 2, 2000));
  EXPECT_EQ(NationalUpper(static_cast<uint8_t>(0x81)), 0x9A);  // ü -> Ü
  EXPECT_EQ(NationalUpper(static_cast<uint8_t>(0xA4)), 0xA5);  // ñ -> Ñ
  // 0xA6 is 166, the first code past the table, and stays as it is.
  EXPECT_EQ(NationalUpper(static_cast<uint8_t>(0xA6)), 0xA6);
  // The brace follows z in the character set and checks the upper end of the a to z range.
  EXPECT_EQ(NationalUpper(std::string("abz{")), "ABZ{");
}

TEST_F(DateFormat, ParseDate) {
  struct {
    const char* Picture;
    const char* Text;
    int32_t Expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/03/1995", DayNumber(5, 3, 1995)},
      {"dd/mm/yyyy", " 5/ 3/1995", DayNumber(5, 3, 1995)},
      {"dd/mm/yy", "05/03/95", DayNumber(5, 3, 1995)},
      {"dd/mm/yyyy", "31/02/1995", InvalidDate},
      {"dd/mm/yyyy", "  /03/1995", InvalidDate},
      {"dd/mm/yyyy", "0x/03/1995", InvalidDate},
      {"dd/mm/yyyy", "01/01/1599", InvalidDate},
      {"dd/mm/yyyy", "5/3/1995", DayNumber(1, 12, 2026)},  // another length: today's month
      {"dd nnn yyyy", "05 Mar 1995", DayNumber(5, 3, 1995)},
      {"dd nnn yyyy", "05 mar 1995", DayNumber(5, 3, 1995)},
      {"dd nnn yyyy", "05 Mrz 1995", InvalidDate},
  };
  // Blank and missing differ in these cases: "  /03/1995" has the right length but an empty day
  // and is invalid, while the shorter "5/3/1995" falls back to the defaults. The year 95 leaves
  // the field as 95, and DayNumber makes it 1995.
  for (const auto& c : cases) EXPECT_EQ(ParseDate(Format, c.Picture, c.Text), c.Expected) << c.Picture << " " << c.Text;
}

TEST_F(DateFormat, Times) {
  EXPECT_EQ(FormatTime(Format, "hh:mm", 9 * 3600 + 5 * 60), "09:05");
  EXPECT_EQ(FormatTime(Format, "HH:mm", 9 * 3600 + 5 * 60), " 9:05");
  EXPECT_EQ(FormatTime(Format, "hh:mm:ss", 86399), "23:59:59");
  EXPECT_EQ(FormatTime(Format, "hh:mm", -1), "  :  ");
  EXPECT_EQ(FormatTime(Format, "hh:mm te", 0), "12:00 am");
  EXPECT_EQ(FormatTime(Format, "hh:mm te", 13 * 3600), "01:00 pm");
  // 43260 seconds are one minute past noon, where the hour must stay 12 and not become 0.
  EXPECT_EQ(FormatTime(Format, "hh:mm te", 12 * 3600 + 60), "12:01 pm");
  EXPECT_EQ(FormatTime(Format, "hh:mm", 150 * 60), "02:30");  // a dive time of 150 minutes
}

TEST_F(DateFormat, SeparatorsOfTheSettingsReplaceThoseOfThePicture) {
  Format.DateSeparator = '.';
  Format.TimeSeparator = '.';
  EXPECT_EQ(FormatDate(Format, "dd/mm/yyyy", DayNumber(5, 3, 1995)), "05.03.1995");
  EXPECT_EQ(FormatTime(Format, "hh:mm", 9 * 3600 + 5 * 60), "09.05");
  // Parsing reads field positions and never compares the characters between them, so points are
  // accepted under a picture with slashes.
  EXPECT_EQ(ParseDate(Format, "dd/mm/yyyy", "05.03.1995"), DayNumber(5, 3, 1995));
  EXPECT_EQ(ParseTime("hh:mm", "09.05"), 9 * 3600 + 5 * 60);
}

TEST_F(DateFormat, ParseTime) {
  struct {
    const char* Picture;
    const char* Text;
    int32_t Expected;
  } cases[] = {
      {"hh:mm", "09:05", 9 * 3600 + 5 * 60},
      {"hh:mm", " 9: 5", 9 * 3600 + 5 * 60},
      {"hh:mm", "24:00", -1},
      {"hh:mm", "23:60", 0},  // minute 60 is allowed; the day wraps
      {"hh:mm", "  :30", -1},
      {"hh:mm", "9:05", 0},  // another length: every field 0
      {"hh:mm te", "12:15 am", 15 * 60},
      {"hh:mm te", "12:15 pm", 12 * 3600 + 15 * 60},
      {"hh:mm te", "01:15 pm", 13 * 3600 + 15 * 60},
      {"hh:mm te", "00:15 am", -1},
      {"hh:mm te", "01:15 xm", -1},
      {"hh:mm te", "01:15 ax", -1},
  };
  // The refusals come from different checks: 24:00 from the hour limit, "  :30" from the empty
  // hour, 00:15 am from the range 1 to 12, "xm" from the "t" field and "ax" from the "e" field.
  for (const auto& c : cases) EXPECT_EQ(ParseTime(c.Picture, c.Text), c.Expected) << c.Picture << " " << c.Text;
}

TEST_F(DateFormat, DiveNumbers) {
  EXPECT_EQ(FormatDiveNumber(7), "0007");
  EXPECT_EQ(FormatDiveNumber(12), "0012");
  EXPECT_EQ(FormatDiveNumber(1234), "1234");
  // Four columns are a minimum width, so a fifth digit is kept.
  EXPECT_EQ(FormatDiveNumber(12345), "12345");
}

}  // namespace
