#include "profile/ui/profilewords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/ui/languagefile.h"
#include "platform/tv/register.h"
#include "profile/decomodel.h"
#include "profile/diveshape.h"
#include "resources/lang/qd/texts.h"

namespace {

// The language files of the distribution, read as the programs read them.
class ProfileWordsTest : public testing::Test {
 protected:
  void SetUp() override {
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(NEREOLOG_TABLE_DIR);
    RegisterTvTypes();
  }
  void TearDown() override { std::filesystem::current_path(Keep); }
  void LoadLanguage(unsigned number) {
    TResult<> loaded = File.Load(number);
    ASSERT_TRUE(loaded) << loaded.Error();
    ASSERT_EQ(File.Number, number);
  }
  std::vector<std::string> Words(const TDive& dive, bool model, bool imperial = false,
                                 const std::vector<std::pair<int, uint16_t>>& marks = {}) {
    Profile = std::make_unique<TProfileDive>();
    EXPECT_TRUE(LoadProfileDive(dive, *Profile));
    for (auto [reading, mark] : marks) Profile->Samples[reading].PressureWord |= mark;
    if (model) RunDecoModel(*Profile, nullptr, NEREOLOG_TABLE_DIR);
    TFormatSettings format;
    format.Units = imperial ? usImperial : usMetric;
    return ProfileInWords({dive, *Profile, format, "DIVES.LOG", model, false, !model});
  }

  std::filesystem::path Keep;
  TLanguageFile File{"QD"};
  std::unique_ptr<TProfileDive> Profile;
};

// 18 m at 18 m a minute, 20 minutes there, up at 15 m a minute to 5 m, 3 minutes there, up at
// 9 m a minute.
std::unique_ptr<TDive> SafetyStopDive() {
  TDiveShape shape;
  shape.Legs = {{1.8, 1.8, 20}, {0.5, 1.5, 3}, {0, 0.9, 0}};
  shape.WaterTemp = 24;
  std::unique_ptr<TDive> dive = BuildDive(shape);
  dive->DiveNumber = 12;
  dive->Date = 155060;
  dive->StartTime = 10 * 60 + 5;
  dive->Text1 = "Blue Hole";
  dive->WaterTemp = 2350;
  return dive;
}

TEST_F(ProfileWordsTest, TheDiveInEnglishPlainLines) {
  LoadLanguage(0);
  std::unique_ptr<TDive> dive = SafetyStopDive();
  const std::vector<std::string> expected = {
      "Dive 12, " + FormatDate(TFormatSettings(), GetStr(StrLongDateFormat), dive->Date) +
          ", 10:05, Blue Hole (DIVES.LOG)",
      "Water: 24 \xF8" "C.",
      "Gas: air.",
      "Dive time 27:00 min, greatest depth 18.0 m at 1:00 min.",
      "Descent to 18.0 m in 1:00 min, 18.0 m/min.",
      "Bottom phase from 1:00 to 21:00 min (20:00 min) at 18.0 m.",
      "Stop from 22:00 to 24:40 min (2:40 min) at 5.0 m.",
      "Ascent from 18.0 m at 21:00 min, at the surface 4:20 min later.",
      "Ascent faster than 10.0 m/min from 21:00 to 21:40 min, from 18.0 m to 8.0 m, at most 15.0 m/min.",
      "Up-arrow mark: 21:00 to 21:20, 22:40 min.",
      "RBT mark: 23:20 min.",
      GetStr(StrWordsModelHint),
  };
  EXPECT_EQ(Words(*dive, false, false, {{63, MarkUp}, {64, MarkUp}, {68, MarkUp}, {70, MarkRbt}}), expected);
}

// The computer's part after the model: the stops it asked for and how long, what it still asked
// for at the end, the highest saturation, the oxygen dose; in feet with --imperial.
TEST_F(ProfileWordsTest, AfterTheModelTheComputersStopsFollow) {
  LoadLanguage(0);
  TDiveShape deep;
  deep.Legs = {{4.0, 2.0, 25}, {0, 1.0, 0}};  // 40 m for 25 minutes, straight up
  std::unique_ptr<TDive> dive = BuildDive(deep);
  std::vector<std::string> lines = Words(*dive, true);
  auto has = [&](const std::string& pattern) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, std::regex(pattern)); });
  };
  EXPECT_TRUE(has("The computer asked for a stop from [0-9]+:[0-9]{2} to [0-9]+:[0-9]{2} min, the deepest at [0-9]+ m "
                  "from [0-9]+:[0-9]{2} min\\."));
  EXPECT_TRUE(has("Time in deco [0-9]+:[0-9]{2} min\\."));
  EXPECT_TRUE(has("At the end of the dive the computer still asked for a stop at [0-9]+ m\\."));
  EXPECT_TRUE(has("Highest saturation [0-9]+ % in compartment [1-8] \\(half-time [0-9]+ min\\) at [0-9]+:[0-9]{2} min\\."));
  EXPECT_TRUE(has("Oxygen dose \\(CNS\\) [0-9]+ %\\."));
  EXPECT_FALSE(has(std::regex_replace(GetStr(StrWordsModelHint), std::regex("[().]"), "\\$&")));

  std::vector<std::string> feet = Words(*dive, true, true);
  EXPECT_TRUE(std::any_of(feet.begin(), feet.end(), [](const std::string& l) {
    return std::regex_match(l, std::regex("Dive time [0-9:]+ min, greatest depth 132 ft at [0-9:]+ min\\."));
  }));

  // A dive that stays within its no-stop time says how short that got.
  lines = Words(*SafetyStopDive(), true);
  EXPECT_TRUE(has("The computer asked for no stop; its shortest no-stop time was [0-9]+ min, at [0-9]+:[0-9]{2} min\\."));
}

// Every language has every text of the words with the same values as English, and its lines
// and copy messages fit: the messages show on the status line, 80 columns.
TEST_F(ProfileWordsTest, EveryLanguageTellsTheSameValues) {
  auto marks = [](const std::string& text) {
    static const std::regex mark("%[1-9]");
    std::multiset<std::string> found;
    for (std::sregex_iterator m(text.begin(), text.end(), mark), end; m != end; ++m) found.insert(m->str());
    return found;
  };
  LoadLanguage(0);
  std::map<int, std::multiset<std::string>> english;
  for (int n = StrWordsTitle; n <= StrWordsNoClipboard; ++n) english[n] = marks(GetStr(n));
  std::unique_ptr<TDive> dive = SafetyStopDive();
  for (unsigned language = 0; language < 5; ++language) {
    SCOPED_TRACE(LanguageFileName("QD", language));
    LoadLanguage(language);
    for (int n = StrWordsTitle; n <= StrWordsNoClipboard; ++n) {
      EXPECT_FALSE(GetStr(n).empty()) << n;
      EXPECT_EQ(marks(GetStr(n)), english[n]) << n << ": " << GetStr(n);
    }
    for (int n : {StrWordsCopied, StrWordsCopySent, StrWordsNoClipboard}) EXPECT_LE(GetStr(n).size(), 78u) << GetStr(n);
    for (bool model : {false, true})
      for (const std::string& line : Words(*dive, model)) {
        EXPECT_FALSE(std::regex_search(line, std::regex("%[1-9]"))) << line;
        for (unsigned char c : line) EXPECT_FALSE(c >= 0xB3 && c <= 0xDA) << line;
      }
  }
}

TEST(ProfileWords, FillInTakesEachValueOnce) {
  EXPECT_EQ(FillIn("%1 from %2 to %3 (%1)", {"Stop", "1:00", "2:00"}), "Stop from 1:00 to 2:00 (Stop)");
  EXPECT_EQ(FillIn("%2 %", {"a", "%1"}), "%1 %");  // a value is not filled in again
  EXPECT_EQ(FillIn("%4 and %0", {"a"}), "%4 and %0");
}

}  // namespace
