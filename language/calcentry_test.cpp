#include "language/calcentry.h"

#include <gtest/gtest.h>

#include "language/units.h"

namespace {

std::string Type(TCalculatorEntry& e, const std::string& keys) {
  for (char c : keys) {
    if (c == '<') e.Backspace();
    else e.Key(c);
  }
  return e.Display();
}

TEST(CalculatorEntry, DigitsEnterFromTheRight) {
  TCalculatorEntry e(3, false);
  EXPECT_EQ(Type(e, "005"), "  5");  // leading zeros do not count
  EXPECT_EQ(e.Value(), 5);
  TCalculatorEntry two(2, false);
  EXPECT_EQ(Type(two, "123"), "12");  // stops at the field's length
  TCalculatorEntry shown(3, false);
  shown.Show("26");
  EXPECT_EQ(Type(shown, "4"), "  4");  // typing replaces the shown value
  EXPECT_EQ(Type(shown, "5<"), "  4");
  EXPECT_EQ(Type(shown, "<"), "   ");  // the last digit clears the field
  EXPECT_EQ(shown.Value(), NoValue);
  EXPECT_FALSE(shown.Key('x'));
  EXPECT_FALSE(shown.Key('-'));  // unsigned fields ignore signs
}

TEST(CalculatorEntry, SignedFields) {
  TCalculatorEntry e(3, true);
  EXPECT_EQ(Type(e, "-2"), " -2");
  EXPECT_EQ(e.Value(), -2);
  EXPECT_EQ(Type(e, "5"), "-25");
  EXPECT_EQ(Type(e, "7"), "-25");  // the sign takes one of the three places
  EXPECT_EQ(Type(e, "+"), " 25");
  EXPECT_EQ(e.Value(), 25);
  TCalculatorEntry f(3, true);
  EXPECT_EQ(Type(f, "12-"), "-12");
  EXPECT_EQ(Type(f, "<<"), "   ");
}

}  // namespace
