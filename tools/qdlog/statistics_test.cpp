// qdlog statistics gives the figures that qd's statistics dialog shows for the same dives, and
// the picture of qd's charts screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "graphics/screen.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/tv/statictext.h"
#include "print/statistics.h"
#include "print/ui/statdialog.h"
#include "profile/ui/statcharts.h"
#include "qd/language.h"
#include "tools/qdlog/testing.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) { return ReadWholeFile(path); }

// FillStatistics needs a printer and a printer needs a user interface. This one drops messages and
// never reports Esc, so the test runs with nobody at the keyboard.
class TQuietUi : public TPrinterUi {
 public:
  void Message(const std::string&, TPrinterMessage) override {}
  bool EscPressed() override { return false; }
};

class QdlogStatistics : public TQdlogTest {
 protected:
  QdlogStatistics() : TQdlogTest("qdlog_statistics_test") {}
  void SetUp() override {
    TQdlogTest::SetUp();
    ASSERT_GE(Logbook->Count(), 6);
  }
  // The exit code; standard output in qdlog.out, standard error in qdlog.err.
  static int Qdlog(const std::string& args) {
    // The file names are relative: SetUp has moved into the test's own folder, and the child
    // process inherits it. The line goes through a shell, so unusual names in args need quotes.
    // Each run overwrites both output files; read them before the next.
    std::string command = std::string(QDLOG) + " statistics " + args + " >qdlog.out 2>qdlog.err";
    int status = std::system(command.c_str());
    // A program ended by a signal gives -1, which matches none of the exit codes expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The dives from index first to last, as the logbook window shows them after a selection.
  std::unique_ptr<TLogbook> Dives(int first, int last) const {
    auto dives = std::make_unique<TLogbook>();
    for (int i = first; i <= last; ++i) dives->AtInsert(dives->Count(), Logbook->At(i)->Clone());
    return dives;
  }
};

// The text placed at column x, row y of the dialog, without its leading blanks.
std::string TextAt(const TDialog& dialog, int x, int y) {
  // Stays "?" when no view matches, so a wrong position fails the comparison instead of passing as
  // empty text.
  std::string found = "?";
  dialog.ForEach([&](TView* v) {
    auto* text = dynamic_cast<TStaticText*>(v);
    // Found by the right edge, 15 columns after x: for x = 22 a text starting at 30 with width 7
    // matches, as both come to 37. Labels are left out because they pass the cast to TStaticText
    // too.
    if (text && !dynamic_cast<TLabel*>(v) && v->Origin.Y == y && v->Origin.X + v->Size.X == x + 15)
      found = text->Text;
  });
  return found;
}

// Compares two routes to the same figures: the program selects by dive number, and the test
// selects by index and fills the real dialog. They agree only if the numbers from first to last
// belong to just those dives.
TEST_F(QdlogStatistics, JsonEqualsTheStatisticsDialogForTheSameRange) {
  const int first = 2, last = 6;
  const int from = Logbook->At(first)->DiveNumber, to = Logbook->At(last)->DiveNumber;
  ASSERT_EQ(Qdlog("SAMPLE.LOG --from " + std::to_string(from) + " --to " + std::to_string(to) + " --json"), 0)
      << Read("qdlog.err");
  nlohmann::json json = nlohmann::json::parse(Read("qdlog.out"));
  const nlohmann::json& d = json["dialog"];

  std::unique_ptr<TLogbook> dives = Dives(first, last);
  TQuietUi ui;
  TPrinter printer(ui);
  auto stat = FillStatistics(Language().Get<TDialog>("Stat"), TFormatSettings{}, dives.get(), printer, {}, "SAMPLE.LOG");
  ASSERT_TRUE(stat);
  const int total = d["dives"];
  EXPECT_EQ(total, last - first + 1);
  // CountText also needs the total. Its leading blanks only align the column, so they are cut
  // before comparing.
  auto count = [&](int n) {
    std::string text = CountText(n, total);
    return text.substr(text.find_first_not_of(' '));
  };
  auto time = [](int minutes) {
    std::string text = TimeText(minutes);
    return text.substr(text.find_first_not_of(' '));
  };
  EXPECT_EQ(TextAt(*stat, 22, 2), count(total));
  EXPECT_EQ(TextAt(*stat, 53, 2), time(d["totalMinutes"]));
  EXPECT_EQ(TextAt(*stat, 53, 3), time(d["meanMinutes"]));
  EXPECT_EQ(TextAt(*stat, 22, 3), count(d["repetitive"]));
  for (int b = 0; b < 6; ++b) EXPECT_EQ(TextAt(*stat, 22, 5 + b), count(d["depthBands"][b]["dives"])) << b;
  const char* types[7] = {"nitrox", "shore", "boat", "night", "day", "freshWater", "sea"};
  // The row follows from the position in types, nitrox in row 12 to sea in row 18, so this order
  // must be the dialog's.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(TextAt(*stat, 22, 12 + r), count(d["diveTypes"][types[r]])) << types[r];
  for (int k = 0; k < 12; ++k) EXPECT_EQ(TextAt(*stat, 53, 5 + k), count(d["activities"][k])) << k;
  EXPECT_EQ(TextAt(*stat, 53, 17), count(d["otherActivity"]));

  // The charts and records are those of the same dives.
  TStatFigures f = ComputeStatFigures(*dives, TFormatSettings{});
  const TStatRecord& deepest = f.Records[srDeepest];
  EXPECT_EQ(json["records"]["deepest"]["dive"], static_cast<uint16_t>(dives->At(deepest.Dive)->DiveNumber));
  // The stored depth is in hundredths of the metre shown, and the settings are the metric
  // defaults, as in a run without --imperial.
  EXPECT_DOUBLE_EQ(json["records"]["deepest"]["value"].get<double>(), deepest.Value / 100.0);
  EXPECT_EQ(json["records"]["totalTime"]["value"], d["totalMinutes"]);
  EXPECT_EQ(json["charts"]["depth"]["bands"][1]["dives"], f.DepthBands[1]);
  EXPECT_EQ(json["charts"]["months"].size(), 12u);
}

// A logbook's name is the host's bytes, not always UTF-8 (a DOS name keeps its code page 437
// letter): the JSON names it all the same, such a byte as U+FFFD.
TEST_F(QdlogStatistics, JsonNamesALogbookWhoseNameIsNotUtf8) {
  // The byte 8E cannot stand alone in UTF-8, so the name is invalid as such. The escape ends
  // before N, which is no hexadecimal digit.
  const std::string name = "TAUCHG\x8EN.LOG";
  fs::copy_file("SAMPLE.LOG", name);
  // The parse is itself part of the test, since the parser rejects invalid UTF-8.
  ASSERT_EQ(Qdlog("'" + name + "' --json"), 0) << Read("qdlog.err");
  nlohmann::json json = nlohmann::json::parse(Read("qdlog.out"));
  EXPECT_EQ(json["file"], "TAUCHG\uFFFDN.LOG");
  EXPECT_EQ(json["dialog"]["dives"], Logbook->Count());
}

TEST_F(QdlogStatistics, CsvTextAndPictureTellTheSameDives) {
  TStatFigures f = ComputeStatFigures(*Logbook, TFormatSettings{});
  const TDive& longest = *Logbook->At(f.Records[srLongest].Dive);
  ASSERT_EQ(Qdlog("SAMPLE.LOG --csv"), 0) << Read("qdlog.err");
  std::string csv = Read("qdlog.out");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "figure,key,dives,minutes,value,unit,dive,date,place");
  // The two empty fields are dives and minutes; a record's figure stands in the value column.
  // Searching with the line end in front ties the match to the start of a row.
  std::string row = "record,longest,,," + std::to_string(longest.DiveTime) + ",min," +
                    std::to_string(longest.DiveNumber) + ",";
  EXPECT_NE(csv.find("\r\n" + row), std::string::npos) << csv;
  ASSERT_EQ(Qdlog("SAMPLE.LOG"), 0);
  EXPECT_NE(Read("qdlog.out").find("longest"), std::string::npos);

  // The picture is the screen qd draws for the same dives.
  ASSERT_EQ(Qdlog("SAMPLE.LOG --png charts.png"), 0) << Read("qdlog.err");
  EXPECT_EQ(Read("qdlog.out"), "");
  // Repeats the steps of WritePicture within the test's own process, with the same title and
  // settings, since the files are compared byte for byte.
  UseHeadlessDisplay();
  Framebuffer().SetHooks(DisplayGraphicsHooks());
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, false);
  TResult<std::vector<uint8_t>> png = StatChartsPng(graphics, *Logbook, "SAMPLE.LOG", TFormatSettings{});
  graphics.CloseGraph();
  ASSERT_TRUE(png) << png.Error();
  std::string made = Read("charts.png");
  EXPECT_EQ(made, std::string(png.Value().begin(), png.Value().end()));
}

TEST_F(QdlogStatistics, ARangeWithoutDivesOrAnOutputOverTheLogbookFails) {
  EXPECT_EQ(Qdlog("SAMPLE.LOG --from 9000 --to 9100"), 1);
  EXPECT_NE(Read("qdlog.err").find("no dives numbered 9000 to 9100"), std::string::npos) << Read("qdlog.err");
  EXPECT_EQ(Qdlog("SAMPLE.LOG --png SAMPLE.LOG"), 1);
  // Comparing with the original sample shows that the refused --png left the copy untouched.
  EXPECT_EQ(Read("SAMPLE.LOG"), Read(SAMPLE_LOG));
  // Each is a usage error, code 2, not the 1 of a failed run: no file, a bound that is no number,
  // two forms, a missing value and an unknown option.
  for (const char* wrong : {"", "SAMPLE.LOG --from x", "SAMPLE.LOG --json --csv", "SAMPLE.LOG --png", "SAMPLE.LOG --sort"})
    EXPECT_EQ(Qdlog(wrong), 2) << wrong;
}

}  // namespace
