// What the exports write for the values a diver would not recognise: values that cannot be
// physical, long texts, the suit, the model past its range and the oxygen dose past its counter,
// and the CSV form of European spreadsheets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "export/csv.h"
#include "export/uddf.h"
#include "language/langstrings.h"
#include "profile/testing.h"

namespace {

// What one export produced, kept so that a test can look at the text and the losses after the
// exporter has returned.
struct TOutput {
  std::string Text;
  std::vector<std::string> Losses;
  // Ends each loss with a line break, so comparing the result with one expected string also shows
  // a loss too many.
  std::string AllLosses() const {
    std::string all;
    for (const std::string& loss : Losses) all += loss + "\n";
    return all;
  }
};

using TExporter = TExportResult (*)(const TLogbook&, const TExportContext&, const TExportSink&);

// Runs either exporter, as both have the same signature. The sink gathers the pieces in the order
// they come and accepts each of them, so an error can only come from the exporter itself, and it
// fails the calling test.
TOutput Export(TExporter exporter, const TLogbook& logbook, const TExportContext& context) {
  TOutput out;
  TExportResult result = exporter(logbook, context, [&](const char* data, size_t size) {
    out.Text.append(data, size);
    return true;
  });
  EXPECT_EQ(result.Error, "");
  out.Losses = result.Losses;
  return out;
}

// Switches the replay of the model off, so that a test needs no decompression tables on disk.
TExportContext NoModel() {
  TExportContext context;
  context.Model = false;
  return context;
}

// The rows of a CSV text as fields (quoted fields with doubled quotes, CRLF line ends).
std::vector<std::vector<std::string>> CsvRows(const std::string& text, char separator) {
  // Starts with one row that holds one empty field, so there is always a last field to append to.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (quoted) {
      // Inside quotes two quotes stand for one, and ++k skips the second. This has to be tested
      // before the single quote, which ends the quoted part.
      if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') rows.back().back() += text[++k];
      else if (c == '"') quoted = false;
      else rows.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      rows.back().emplace_back();
    } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
      ++k;
      // The line end after the last row opens no new row; otherwise each text would seem to have
      // an empty record at its end.
      if (k + 1 < text.size()) rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  return rows;
}

// The rows after the header as column name -> field.
std::vector<std::map<std::string, std::string>> CsvRecords(const std::string& text, char separator = ',') {
  // The first row gives the keys. A row shorter than the header lacks the keys of its missing
  // cells, so a test that asks for one with at() fails instead of reading an empty value.
  auto rows = CsvRows(text, separator);
  std::vector<std::map<std::string, std::string>> records;
  for (size_t r = 1; r < rows.size(); ++r) {
    std::map<std::string, std::string> record;
    for (size_t k = 0; k < rows[0].size() && k < rows[r].size(); ++k) record[rows[0][k]] = rows[r][k];
    records.push_back(record);
  }
  return records;
}

// A dive without a profile, with plain values that cause no loss: 600 minutes is 10:00, 1830 is
// 18.30 m and 2250 is 22.50 °C. Number 1 falls on 2024-05-18, the date the expected texts carry.
std::unique_ptr<TDive> HandDive(int number) {
  auto dive = std::make_unique<TDive>();
  dive->Date = 155000 + number;
  dive->StartTime = 600;
  dive->DiveNumber = static_cast<int16_t>(number);
  dive->MaxDepth = 1830;
  dive->DiveTime = 41;
  dive->WaterTemp = 2250;
  return dive;
}

// Each case changes one value of an ordinary dive and says what both formats make of it. Pairs on
// either side of a limit fix where it lies: with LogTime set, 160.00 m goes out as it is and
// 160.10 m does not; altitude class 4 is written and 5 is left out.
TEST(ExportValues, AValueThatCannotBePhysicalIsLeftOutAndNamed) {
  struct TCase {
    std::function<void(TDive&)> Set;
    const char* UddfElement;  // in UDDF: the element as written, or the tag that must be missing
    bool Written;
    const char* CsvColumn;
    const char* CsvValue;
    const char* Loss;  // "" when the value goes out as it is
  } cases[] = {
      {[](TDive& d) { d.WaterTemp = -27315; }, "<lowesttemperature>", false, "water_temp_c", "",
       "water temperature -273.15 °C is not above absolute zero, left out"},
      // Water a little below 0 °C is sea water that has not frozen.
      {[](TDive& d) { d.WaterTemp = -190; }, "<lowesttemperature>271.25</lowesttemperature>", true, "water_temp_c",
       "-1.90", ""},
      {[](TDive& d) { d.MaxDepth = -24784; }, "<greatestdepth>0</greatestdepth>", true, "max_depth_m", "",
       "maximum depth -247.84 m cannot be negative, written as 0"},
      // The computer measures to 160 m; a deeper dive entered by hand is the diver's word.
      {[](TDive& d) { d.MaxDepth = 16010, d.LogTime = 1234; }, "<greatestdepth>0</greatestdepth>", true,
       "max_depth_m", "", "maximum depth 160.10 m is deeper than the computer measures (160 m), written as 0"},
      {[](TDive& d) { d.MaxDepth = 16000, d.LogTime = 1234; }, "<greatestdepth>160.00</greatestdepth>", true,
       "max_depth_m", "160.00", ""},
      {[](TDive& d) { d.MaxDepth = 18500; }, "<greatestdepth>185.00</greatestdepth>", true, "max_depth_m", "185.00",
       ""},
      {[](TDive& d) { d.DiveTime = -4; }, "<diveduration>0</diveduration>", true, "dive_time_min", "",
       "dive time -4 min cannot be negative, written as 0"},
      {[](TDive& d) { d.PressureDrop = -500; }, "<pressuredrop>", false, "pressure_used_bar", "",
       "pressure used -5.00 bar cannot be negative, left out"},
      {[](TDive& d) { d.PressureDrop = 0; }, "<pressuredrop>0</pressuredrop>", true, "pressure_used_bar", "0.00", ""},
      {[](TDive& d) { d.Value2 = -300; }, "<visibility>", false, "visibility_m", "",
       "visibility -3.00 m cannot be negative, left out"},
      {[](TDive& d) { d.TankVolume = -1000; }, "<tank ", false, "tank_volume_l", "",
       "tank volume -10.00 l cannot be negative, left out"},
      {[](TDive& d) { d.AltitudeClass = 5; }, "<altitude>", false, "altitude_class", "",
       "altitude class 5 is not one of its list's items, left out"},
      {[](TDive& d) { d.AltitudeClass = 4; }, "<altitude>2400</altitude>", true, "altitude_class", "4", ""},
      {[](TDive& d) { d.Choice2 = 6; }, "<suit ", false, "suit", "", "suit 6 is not one of its list's items"},
      {[](TDive& d) { d.Choice3 = 5; }, "<current>", false, "current", "",
       "current 5 is not one of its list's items"},
  };
  // Every case gets a new logbook, so a value set by one cannot cause a loss in the next.
  for (const TCase& c : cases) {
    TLogbook book;
    book.Insert(HandDive(1));
    c.Set(*book.At(0));
    const TOutput uddf = Export(&ExportUddf, book, NoModel());
    const TOutput csv = Export(&ExportCsv, book, NoModel());
    // Written turns the search round: where it is false, the test passes only if the tag is absent
    // from the whole text.
    EXPECT_EQ(uddf.Text.find(c.UddfElement) != std::string::npos, c.Written) << c.UddfElement << "\n" << uddf.Text;
    EXPECT_EQ(CsvRecords(csv.Text).at(0).at(c.CsvColumn), c.CsvValue) << c.CsvColumn;
    for (const TOutput* out : {&uddf, &csv}) {
      if (*c.Loss == 0) {
        EXPECT_EQ(out->AllLosses(), "") << c.UddfElement;
      } else {
        // Stops the test here on a wrong count, because the next check reads the first loss.
        ASSERT_EQ(out->Losses.size(), 1u) << out->AllLosses();
        // CSV leaves a cell empty where UDDF writes what it must.
        std::string loss = std::regex_replace(c.Loss, std::regex("(written as 0|left out)$"), "");
        // The ending is cut from the expected text, as the two formats word it differently. For
        // the tank it leaves the text up to cannot be negative and the comma, which both losses
        // contain. The suit and current cases have no such ending and are compared whole.
        EXPECT_NE(out->Losses[0].find("dive 1 (2024-05-18): " + loss), std::string::npos) << out->Losses[0];
      }
    }
  }
}

// The counterpart to the dives entered by hand above: this one has a profile, so UDDF can take
// depth and length from it where it would otherwise write 0.
TEST(ExportValues, ARequiredValueThatCannotBeTakesTheProfilesValue) {
  TLogbook book;
  book.Insert(SquareDive({}));
  TDive& dive = *book.At(0);
  dive.DiveNumber = 1;
  dive.MaxDepth = -100;
  dive.DiveTime = -1;
  const TOutput uddf = Export(&ExportUddf, book, NoModel());
  // The expected depth is worked out from the decoded profile and not written as a number, so the
  // test holds for whatever shape SquareDive gives by default.
  TProfileDive profile;
  LoadProfileDive(dive, profile);
  EXPECT_NE(uddf.Text.find("<greatestdepth>" + Shortest(profile.MaxPressure * 10) + "</greatestdepth>"),
            std::string::npos);
  EXPECT_NE(uddf.AllLosses().find("maximum depth -1.00 m cannot be negative, the profile's deepest reading is written"),
            std::string::npos)
      << uddf.AllLosses();
  EXPECT_NE(uddf.AllLosses().find("dive time -1 min cannot be negative, the profile's length is written"),
            std::string::npos);
}

// The bits 0 and 11 of 0x801 pick the strings 160 and 171, which is 160 + 11; the tildes in them
// do not appear in the output. The free text is 250 + 5 = 255 characters long, and its ending
// kelp! would be missing if either format cut it.
TEST(ExportTexts, GoOutWhole) {
  SetLanguageStrings({{160, "~W~reck"}, {171, "~F~ish"}});
  TLogbook book;
  book.Insert(HandDive(1));
  TDive& dive = *book.At(0);
  dive.Activities = 0x801;
  dive.ActivityText = std::string(250, 'k') + "kelp!";
  const std::string whole = "Wreck, Fish, " + dive.ActivityText;
  EXPECT_NE(Export(&ExportUddf, book, NoModel()).Text.find("<para>Activities: " + whole + "</para>"),
            std::string::npos);
  EXPECT_EQ(CsvRecords(Export(&ExportCsv, book, NoModel()).Text).at(0).at("activities"), whole);
  // The language strings are set outside any context, so they are cleared again to keep them out
  // of the tests that follow.
  SetLanguageStrings({});
}

// Three dives share two kinds of suit, 3, 2 and 3. The equipment must therefore hold one entry for
// each kind, while each of the three dives has its own link.
TEST(ExportSuit, IsTheOwnersEquipmentLinkedFromTheDive) {
  TLogbook book;
  for (int k = 1; k <= 3; ++k) book.Insert(HandDive(k));
  book.At(0)->Choice2 = 3;
  book.At(1)->Choice2 = 2;
  book.At(2)->Choice2 = 3;
  TExportContext context = NoModel();
  context.ChoiceNames[clSuit] = {"-", "Swimsuit", "Shorty", "Wet suit", "Semi-dry suit", "Dry suit"};
  // The text is cut at the end of the owner, so that a suit written elsewhere in the file does not
  // satisfy the checks.
  const std::string uddf = Export(&ExportUddf, book, context).Text;
  // One suit a kind, in the owner's equipment, and a link from each dive.
  const std::string owner = uddf.substr(0, uddf.find("</owner>"));
  EXPECT_NE(owner.find("<suit id=\"suit_3\">\n     <name>Wet suit</name>\n     <suittype>wet-suit</suittype>"),
            std::string::npos)
      << owner;
  EXPECT_NE(owner.find("<suit id=\"suit_2\">\n     <name>Shorty</name>\n     <suittype>wet-suit</suittype>"),
            std::string::npos);
  size_t links = 0;
  // Each search starts one character after the last hit, which keeps it from finding the same link
  // again.
  for (size_t at = uddf.find("<link ref=\"suit_"); at != std::string::npos; at = uddf.find("<link ref=\"suit_", at + 1))
    ++links;
  EXPECT_EQ(links, 3u);
  auto rows = CsvRecords(Export(&ExportCsv, book, context).Text);
  // The record at index 1 is the second dive, the one with suit 2.
  EXPECT_EQ(rows.at(1).at("suit"), "Shorty");

  // Without the language's names: UDDF's word for the kind, the item's number in CSV.
  book.At(0)->Choice2 = 5;
  EXPECT_NE(Export(&ExportUddf, book, NoModel()).Text.find("<name>dry-suit</name>"), std::string::npos);
  EXPECT_EQ(CsvRecords(Export(&ExportCsv, book, NoModel()).Text).at(0).at("suit"), "5");
}

// A dive over the test tables with the model replayed.
class ExportModel : public ::testing::Test {
 protected:
  // Exports one dive of 30 m and 25 minutes three times: as UDDF, as CSV by sample and as CSV by
  // dive. Samples and Dives come from the same Context with only the flag changed in between. A
  // test calls this once, after it has set up its tables.
  void Run(const TTestTables& tables) {
    // The directory object is a member, so it lives on while the three exports read the tables
    // from its path.
    Tables = tables.Write();
    TSquareDive shape;
    shape.DepthMetres = 30;
    shape.BottomMinutes = 25;
    Book.Insert(SquareDive(shape));
    TDive& dive = *Book.At(0);
    dive.DiveNumber = 1;
    dive.Date = 155001;
    dive.StartTime = 600;
    dive.MaxDepth = 3000;
    Context.TableDirectory = Tables->Path;
    Uddf = Export(&ExportUddf, Book, Context);
    Context.Samples = true;
    Context.Model = true;
    Samples = CsvRecords(Export(&ExportCsv, Book, Context).Text);
    Context.Samples = false;
    Dives = CsvRecords(Export(&ExportCsv, Book, Context).Text);
  }
  // Cuts the UDDF text into its waypoints, each up to its closing tag. The tests pair them by
  // index with the CSV samples, so both formats are checked at the same moment of the dive.
  std::vector<std::string> Waypoints() const {
    std::vector<std::string> found;
    for (size_t at = Uddf.Text.find("<waypoint>"); at != std::string::npos; at = Uddf.Text.find("<waypoint>", at + 1))
      found.push_back(Uddf.Text.substr(at, Uddf.Text.find("</waypoint>", at) - at));
    return found;
  }
  std::unique_ptr<TTableDir> Tables;
  TLogbook Book;
  TExportContext Context;
  TOutput Uddf;
  std::vector<std::map<std::string, std::string>> Samples, Dives;
};

TEST_F(ExportModel, PastItsRangeTheModelGivesTheDecoAlarmAndNoStop) {
  // Compartments that never clear a stop: the deepest stop climbs past the model's deepest level.
  TTestTables tables;
  tables.Pred = [](int, int, int) { return TTestParams{0.15, 0.0, 100.0}; };
  Run(tables);
  const std::vector<std::string> waypoints = Waypoints();
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(waypoints.size(), Samples.size());
  // These counts show that both kinds of sample really occurred; without them the loop would also
  // pass for a dive that never needed a stop.
  int pastRange = 0, stops = 0;
  for (size_t k = 0; k < waypoints.size(); ++k) {
    const std::string& w = waypoints[k];
    const auto& s = Samples[k];
    // Level 10 is the one past the model's range, where neither format may give a stop depth. At
    // the levels between, the depth in the CSV cell must be the one in the UDDF element.
    if (s.at("deco_level") == "10") {
      ++pastRange;
      EXPECT_EQ(w.find("<decostop"), std::string::npos) << w;
      EXPECT_NE(w.find("<alarm>deco</alarm>"), std::string::npos) << w;
      EXPECT_NE(w.find("<nodecotime>0</nodecotime>"), std::string::npos);
      EXPECT_EQ(s.at("stop_depth_m"), "");
      EXPECT_EQ(s.at("model_alarms"), "deco-out-of-range");
    } else if (s.at("deco_level") != "0") {
      ++stops;
      EXPECT_NE(w.find("<decostop kind=\"mandatory\" decodepth=\"" + s.at("stop_depth_m") + "\""), std::string::npos);
      EXPECT_EQ(s.at("model_alarms"), "");
    }
  }
  EXPECT_GT(pastRange, 10);
  EXPECT_GT(stops, 0);
  // The dive did have stops with a known depth, but some samples were past the range, so the row
  // of the dive gives no deepest stop.
  EXPECT_EQ(Dives.at(0).at("deepest_stop_m"), "");
  EXPECT_EQ(Dives.at(0).at("model_alarms"), "deco-out-of-range");
}

TEST_F(ExportModel, AnOxygenDosePastTheComputersCounterHoldsItsLastValue) {
  TTestTables tables;
  tables.OxygenDose = [](int) { return 5.0; };  // 5 % a reading: past 255 % after 51 readings
  Run(tables);
  const std::vector<std::string> waypoints = Waypoints();
  ASSERT_EQ(waypoints.size(), Samples.size());
  for (size_t k = 0; k < Samples.size(); ++k) {
    // Sample 50 is the 51st reading and reaches 5 * 51 = 255 exactly, still without an alarm.
    // Sample 51 would be 260: it keeps 255 and is the first to carry the alarm.
    const int expected = std::min<int>(5 * (k + 1), 255);
    EXPECT_EQ(Samples[k].at("cns_percent"), std::to_string(expected)) << k;
    EXPECT_EQ(Samples[k].at("model_alarms"), k >= 51 ? "cns-out-of-range" : "") << k;
    // UDDF gets the dose as a fraction with two decimals, so 5 % is 0.05 and 255 % is 2.55.
    EXPECT_NE(waypoints[k].find("<cns>" + Fixed(expected / 100.0, 2) + "</cns>"), std::string::npos) << waypoints[k];
  }
  EXPECT_EQ(Dives.at(0).at("max_cns_percent"), "255");
  EXPECT_EQ(Dives.at(0).at("model_alarms"), "cns-out-of-range");
  // The whole text is compared, so the loss has to appear once for the dive and not once for each
  // sample. Its time is that of sample 51: 51 * 20 s = 1020 s, or 17:00 min.
  EXPECT_EQ(Uddf.AllLosses(),
            "dive 1 (2024-05-18): the oxygen dose passes 255 %, the range of the computer's counter, at 17:00 min; "
            "from there its last value before, 255 %, is written\n");
}

// One text holds a semicolon and the other a comma, so each form has to quote exactly one of them,
// and a different one.
TEST(ExportCsvForm, EuropeanSpreadsheetsGetSemicolonsDecimalCommasAndAByteOrderMark) {
  TLogbook book;
  book.Insert(HandDive(1));
  book.At(0)->Text1 = "Reef; north";
  book.At(0)->Text2 = "Anna, Carl";
  TExportContext context = NoModel();
  const std::string standard = Export(&ExportCsv, book, context).Text;
  EXPECT_EQ(standard.substr(0, 17), "dive_number,date,");
  // The empty cell after the time is the surface interval, which HandDive leaves unknown.
  EXPECT_NE(standard.find("\r\n1,2024-05-18,10:00,,18.30,41,22.50,"), std::string::npos) << standard;
  EXPECT_NE(standard.find(",Reef; north,\"Anna, Carl\","), std::string::npos) << standard;

  context.DecimalComma = true;
  const std::string european = Export(&ExportCsv, book, context).Text;
  // The mark takes 3 bytes before the 17 characters of the column names, 20 in all. The literal is
  // split in two because the d of dive_number is a hexadecimal digit and would be read as part of
  // the last escape.
  EXPECT_EQ(european.substr(0, 20), "\xEF\xBB\xBF" "dive_number;date;");
  EXPECT_NE(european.find("\r\n1;2024-05-18;10:00;;18,30;41;22,50;"), std::string::npos) << european;
  EXPECT_NE(european.find(";\"Reef; north\";Anna, Carl;"), std::string::npos) << european;
  // Drops the 3 bytes of the mark, which would otherwise become part of the first column's name.
  EXPECT_EQ(CsvRecords(european.substr(3), ';').at(0).at("place"), "Reef; north");
}

}  // namespace
