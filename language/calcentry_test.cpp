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

TEST(CalculatorEntry, DecimalFieldsTakeOneDecimalAfterAPointOrAComma) {
  const struct {
    const char* Keys;
    bool Signed;
    const char* Shown;
    double Amount;
  } cases[] = {
      {"18.5", false, " 18.5", 18.5},
      {"18,5", false, " 18.5", 18.5},  // shown with the point the pane uses
      {"185", false, "  185", 185},
      {"1234", false, "  123", 123},   // three whole digits, as in a field without decimal
      {"18.56", false, " 18.5", 18.5}, // one decimal
      {"1.2.3", false, "  1.2", 1.2},  // one point
      {".5", false, "  0.5", 0.5},
      {"18.", false, "  18.", 18},
      {"18.5<", false, "  18.", 18},
      {"18.5<<", false, "   18", 18},
      {"0.<7", false, "    7", 7},     // the 0 before a point taken back is a 0 typed first
      {"-2.5", true, " -2.5", -2.5},
      {"-.5", true, " -0.5", -0.5},
  };
  for (const auto& c : cases) {
    TCalculatorEntry e(5, c.Signed, true);
    EXPECT_EQ(Type(e, c.Keys), c.Shown) << c.Keys;
    bool valid = false;
    EXPECT_DOUBLE_EQ(e.Amount(valid), c.Amount) << c.Keys;
    EXPECT_TRUE(valid) << c.Keys;
  }
  // A shown decimal is typed over.
  TCalculatorEntry shown(5, false, true);
  shown.Show("25.5");
  EXPECT_EQ(Type(shown, "3"), "    3");
  bool valid = true;
  TCalculatorEntry empty(5, false, true);
  empty.Amount(valid);
  EXPECT_FALSE(valid);
}

TEST(CalculatorEntry, APointInAFieldWithoutDecimalEndsTheNumber) {
  // 25.5 °C typed into a whole-degree field is 25, not 255.
  const struct {
    const char* Keys;
    bool Signed;
    const char* Shown;
  } cases[] = {
      {"25.5", false, " 25"}, {"25,5", false, " 25"}, {"-2.5", true, " -2"},
      {".5", false, "  0"},   {"0.5", false, "  0"},  {"25.5<7", false, " 27"},  // Backspace edits again
  };
  for (const auto& c : cases) {
    TCalculatorEntry e(3, c.Signed);
    e.Show("18");
    EXPECT_EQ(Type(e, c.Keys), c.Shown) << c.Keys;
  }
  TCalculatorEntry next(3, false);
  Type(next, "25.");
  next.StartNewNumber();  // coming to the field again
  EXPECT_EQ(Type(next, "31"), " 31");
}

}  // namespace
