/*
 * Searches a logbook of six dives, each holding its text in different fields, to check which
 * fields are searched and how the hits are stepped through. The fixture supplies the language
 * strings that dive type and activity texts are built from, and clears them after each test. Order
 * starts as the logbook's own order, so row and dive index agree until a test passes another
 * order.
 */
#include "logbook/divesearch.h"

#include <gtest/gtest.h>

#include <map>

#include "language/langstrings.h"
#include "platform/rtl/cp437.h"
#include "resources/lang/qd/texts.h"

namespace {

// The literals here are UTF-8 while the search works on code page 437. A text that cannot be
// converted fails the test and is named in the message.
std::string Cp437(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp437(utf8, out)) << utf8;
  return out;
}

class DiveSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The activity at StrFirstActivity + 5 has a name but no dive has its bit, so a search for it
    // must find nothing.
    SetLanguageStrings({{StrNight, "Night"}, {StrBoat, "Boat"}, {StrFirstActivity, "~W~reck"},
                        {StrFirstActivity + 5, "~P~hoto"}});
    // Rows of the logbook: where each dive holds what it holds.
    Add([](TDive& d) { d.Text1 = Cp437("Blue Hole, DAHAB"); });            // 0 place
    Add([](TDive& d) { d.Text3 = Cp437("Ägypten"); });                     // 1 country
    Add([](TDive& d) { d.Text2 = "Ann"; d.Text4 = "dahab again"; });      // 2 buddy, notes
    Add([](TDive& d) { d.DiveType = 2 << 4; });                            // 3 a night dive
    Add([](TDive& d) { d.Activities = 1; d.ActivityText = Cp437("îlot"); });  // 4 wreck, other activity
    Add([](TDive& d) { d.Text1 = "Dahab Lighthouse"; });                   // 5 place
    for (int i = 0; i < Logbook.Count(); ++i) Order.push_back(i);
  }
  void TearDown() override { SetLanguageStrings({}); }

  void Add(void (*fill)(TDive&)) {
    auto dive = std::make_unique<TDive>();
    fill(*dive);
    Logbook.AtInsert(Logbook.Count(), std::move(dive));
  }
  std::vector<int> Hits(const std::string& text) {
    std::vector<int> rows;
    // Asks DiveHoldsText directly, so the result is in logbook order and does not depend on
    // TDiveSearch.
    for (int i = 0; i < Logbook.Count(); ++i)
      if (DiveHoldsText(*Logbook.At(i), FoldForSearch(Cp437(text)))) rows.push_back(i);
    return rows;
  }

  TLogbook Logbook;
  std::vector<int> Order;
};

TEST_F(DiveSearch, EveryFieldIsSearchedWithCaseAndAccentsIgnored) {
  using TRows = std::vector<int>;
  EXPECT_EQ(Hits("dahab"), (TRows{0, 2, 5})) << "a place and a note";
  EXPECT_EQ(Hits("DaHaB"), (TRows{0, 2, 5}));
  EXPECT_EQ(Hits("agypten"), (TRows{1}));
  EXPECT_EQ(Hits("ÄGYPTEN"), (TRows{1}));
  EXPECT_EQ(Hits("ann"), (TRows{2}));
  EXPECT_EQ(Hits("night"), (TRows{3})) << "the dive type";
  EXPECT_EQ(Hits("wreck"), (TRows{4})) << "an activity";
  EXPECT_EQ(Hits("ILOT"), (TRows{4})) << "the other activity";
  // The match runs across the comma and the blank: the text is sought as one string, not word by
  // word.
  EXPECT_EQ(Hits("hole, d"), (TRows{0}));
  EXPECT_EQ(Hits("photo"), TRows{}) << "an activity the dive lacks";
  EXPECT_EQ(Hits("cairo"), TRows{});
  EXPECT_EQ(Hits(""), TRows{}) << "an empty text finds nothing";
}

TEST_F(DiveSearch, AnActivityIsFoundAlsoPastTheSixtyCharactersThePaneShows) {
  // Twelve names of 11 characters: the last ones lie past the pane's cut of the activities.
  std::map<int, std::string> names;
  // Each name takes 13 characters with its separator, so the twelfth starts at 12 - 1 = 11 times
  // 13, or character 143, well past 60.
  for (int k = 0; k < 12; ++k) names[StrFirstActivity + k] = std::string("Activity ") + static_cast<char>('A' + k) + "z";
  SetLanguageStrings(names);
  TDive dive;
  dive.Activities = 0x0FFF;
  EXPECT_TRUE(DiveHoldsText(dive, FoldForSearch("activity az")));
  EXPECT_TRUE(DiveHoldsText(dive, FoldForSearch("activity lz"))) << "the twelfth";
}

TEST_F(DiveSearch, HitsStartAtTheFocusedRowAndStepRoundInTheViewsOrder) {
  TDiveSearch search;
  // The hits are the rows 0, 2 and 5. Starting at row 1, the search takes row 2, the second hit.
  search.Find(Logbook, Order, "dahab", 1);
  EXPECT_EQ(search.Current(), 2) << "the first hit at or after the focused row";
  EXPECT_EQ(search.Position(), 2);
  EXPECT_EQ(search.Count(), 3);
  search.Step(+1);
  EXPECT_EQ(search.Current(), 5);
  search.Step(+1);
  EXPECT_EQ(search.Current(), 0) << "after the last, the first";
  search.Step(-1);
  EXPECT_EQ(search.Current(), 5) << "before the first, the last";
  EXPECT_EQ(search.Position(), 3);

  // Row 5 is itself a hit, and the starting row counts.
  search.Find(Logbook, Order, "dahab", 5);
  EXPECT_EQ(search.Current(), 5);
  search.Find(Logbook, Order, "hole", 3);
  EXPECT_EQ(search.Current(), 0) << "none after the focused row: the first of all";

  // A sorted view: the rows are its own, whatever the logbook's order.
  std::vector<int> reversed(Order.rbegin(), Order.rend());
  // Row r now shows dive 5 - r, so the dives 5, 2 and 0 are hits at the rows 0, 3 and 5.
  search.Find(Logbook, reversed, "dahab", 0);
  EXPECT_EQ(search.Current(), 0) << "row 0 shows dive 5";
  search.Step(+1);
  // Current() is a row, here 3, and must go through the order to give the dive.
  EXPECT_EQ(reversed[static_cast<size_t>(search.Current())], 2);

  // A search without hits also drops those of the search before it.
  search.Find(Logbook, Order, "cairo", 0);
  EXPECT_EQ(search.Current(), -1);
  EXPECT_EQ(search.Position(), 0);
  EXPECT_EQ(search.Count(), 0);
  // Stepping without hits must do nothing, as there is no count to wrap around by.
  search.Step(+1);
  EXPECT_EQ(search.Current(), -1);
}

}  // namespace
