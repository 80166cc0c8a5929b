/*
 * Types whole dates and moves the cursor across separators, then converts times in both
 * directions, with empty, half-typed and impossible ones.
 */
#include "logbook/editentry.h"

#include <gtest/gtest.h>

#include "logbook/dive.h"

namespace {

TEST(OverwriteEntry, StepsOverSeparators) {
  TOverwriteEntry date("01/01/2026", {2, 5});
  // Eight digits fill ten positions: after the second digit the cursor goes from 1 past the slash
  // to 3.
  for (char c : std::string("14062026")) date.Key(c);
  EXPECT_EQ(date.Text(), "14/06/2026");
  EXPECT_EQ(date.Cursor(), 10);
  EXPECT_TRUE(date.Key('9'));  // at the end: nothing changes
  EXPECT_EQ(date.Text(), "14/06/2026");
  EXPECT_FALSE(date.Key('a'));
  date.SetText("14/06/2026");
  date.Right();
  date.Right();
  EXPECT_EQ(date.Cursor(), 3);
  date.Left();
  EXPECT_EQ(date.Cursor(), 1);
}

TEST(TimeField, TextAndMinutes) {
  EXPECT_EQ(TimeFieldText(TFormatSettings(), NoValue, true), "hh:mm");
  EXPECT_EQ(TimeFieldText(TFormatSettings(), NoValue, false), "     ");
  // 605 minutes are 10 * 60 + 5, so 10:05.
  EXPECT_EQ(TimeFieldText(TFormatSettings(), 605, true), "10:05");
  EXPECT_EQ(TimeFieldMinutes("hh:mm"), NoValue);
  EXPECT_EQ(TimeFieldMinutes("1h:mm"), NoValue);
  EXPECT_EQ(TimeFieldMinutes("10:05"), 605);
  EXPECT_EQ(TimeFieldMinutes("25:00"), -1);
}

}  // namespace
