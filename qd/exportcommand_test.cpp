/*
 * Runs ExportDives on a logbook of two dives with a scripted user interface, then compares the
 * files written and the boxes shown. A test queues the file dialog's names in Choices and the
 * replies to questions in Answers, makes the call, and looks at Dialogs, Asked, Infos and Errors.
 * Relative names land in a temporary directory that SetUp makes the current one and TearDown
 * removes. The expected boxes are put together from the numbered strings that SetUp installs, so a
 * changed string there changes the expectations too.
 */
#include "qd/exportcommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "language/langstrings.h"
#include "platform/tv/commands.h"
#include "qd/testing.h"

namespace {

class TFakeExportUi : public TScriptedBoxes<TExportUi> {
 public:
  int Format = efUddf;  // -1: the dialog is cancelled
  uint16_t Options = 0;
  TChoiceList Suits;

  // A negative Format returns false before choice is touched, as a cancelled dialog leaves its
  // record alone.
  bool ChooseExport(TExportChoice& choice) override {
    if (Format < 0) return false;
    choice = {static_cast<uint16_t>(Format), Options};
    return true;
  }
  // Only list 2 has content here; other numbers give nullptr.
  const TChoiceList* ChoiceList(int listNo) override { return listNo == 2 ? &Suits : nullptr; }
};

class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageStrings({{103, " exists. Replace?"}, {241, " failed:"}, {242, " dives to "}, {243, " changed."},
                        {244, "no tables"}, {380, "not the shipped tables"}, {245, " is the open logbook."}});
    // The process id keeps two test programs running at once apart. Tests within one process share
    // the name and rely on TearDown to empty it.
    Dir = std::filesystem::temp_directory_path() / ("export_command_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    for (int k = 0; k < 2; ++k) {
      auto dive = std::make_unique<TDive>();
      // The two dates are successive days, so the dives are not twins. The CSV test below shows
      // the units: 600 minutes is 10:00, and 1830 centimetres come out as 18,30.
      dive->Date = 155000 + k;
      dive->StartTime = 600;
      dive->DiveNumber = static_cast<int16_t>(k + 1);
      dive->MaxDepth = 1830;
      dive->DiveTime = 41;
      Book.Insert(std::move(dive));
    }
  }
  void TearDown() override {
    // The directory is left before it is removed; otherwise the next SetUp would ask for a current
    // directory that no longer exists.
    std::filesystem::current_path(Keep);
    std::filesystem::remove_all(Dir);
  }
  static std::string Read(const std::string& name) {
    // Binary, so that the byte order mark and the CR LF line ends arrive as written. A missing
    // file reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path Dir, Keep;
  TLogbook Book;
  TFakeExportUi Ui;
};

TEST_F(ExportCommand, WritesTheChosenFormatUnderANameWithItsExtension) {
  Ui.Choices = {"DIVES"};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  // The file dialog offers the logbook's name with the format's extension.
  EXPECT_EQ(Ui.Dialogs, std::vector<std::string>{"240 *.UDDF DIVES.UDDF"});
  // Finding the second dive shows that the export did not stop after the first.
  EXPECT_NE(Read("DIVES.UDDF").find("<divenumber>2</divenumber>"), std::string::npos);
  // Without the model's table files the UDDF has no model values, and the user learns it.
  EXPECT_EQ(Ui.Infos, std::vector<std::string>{"\x03" "2 dives to DIVES.UDDF\rno tables"});

  Ui.Format = efCsvDives;
  Ui.Choices = {"dives.csv"};
  // Infos grows from call to call, so it is cleared to compare the second export alone; Dialogs is
  // not, hence back() below.
  Ui.Infos.clear();
  ExportDives(Book, "/logs/reef.log", TFormatSettings(), Ui);
  // The offered name drops the folder, and its extension follows the case of the logbook's name:
  // reef.log gives reef.csv, while DIVES.LOG gave DIVES.UDDF.
  EXPECT_EQ(Ui.Dialogs.back(), "240 *.CSV reef.csv");
  EXPECT_EQ(Read("dives.csv").substr(0, 25), "dive_number,date,start_ti");
  EXPECT_EQ(Ui.Infos, std::vector<std::string>{"\x03" "2 dives to dives.csv"});
}

TEST_F(ExportCommand, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  std::ofstream("OLD.UDDF") << "old";
  // The name is queued twice because No leads back to the file dialog; Cancel at the second
  // question ends the command.
  Ui.Choices = {"OLD.UDDF", "OLD.UDDF"};
  Ui.Answers = {cmNo, cmCancel};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  EXPECT_EQ(Ui.Asked.size(), 2u);
  EXPECT_EQ(Ui.Asked[0], "\x03OLD.UDDF exists. Replace?");
  EXPECT_EQ(Read("OLD.UDDF"), "old");
  EXPECT_TRUE(Ui.Infos.empty());

  Ui.Choices = {"OLD.UDDF"};
  Ui.Answers = {cmYes};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  EXPECT_EQ(Read("OLD.UDDF").substr(0, 5), "<?xml");
}

TEST_F(ExportCommand, AFailureSaysWhyAndLeavesNoFile) {
  // The folder does not exist, so the file cannot be created. The box's first line names the file
  // alone, and the reason below it holds the path.
  Ui.Choices = {"no/such/DIVES.UDDF"};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  ASSERT_EQ(Ui.Errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins this way. The literal is split because D is a hex digit and would be read as
  // part of \x03.
  EXPECT_EQ(Ui.Errors[0].rfind("\x03" "DIVES.UDDF failed:\r\x03", 0), 0u) << Ui.Errors[0];
  EXPECT_NE(Ui.Errors[0].find("no/such"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(Dir));

  // A cancelled dialog writes nothing.
  Ui.Format = -1;
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  Ui.Format = efUddf;
  // An empty name is the file dialog cancelled, the second point where the user can back out.
  Ui.Choices = {""};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
  EXPECT_TRUE(Ui.Infos.empty());
}

// With the model's values the box says when the table files are not the shipped ones: the values
// are then not the computer's.
TEST_F(ExportCommand, TellsWhenTheModelRanOnOtherTablesThanTheShippedOnes) {
  const std::filesystem::path dist = std::filesystem::path(QD_LANGUAGE_FILE).parent_path();
  // With the tables copied into the working directory, the first export finds them unchanged and
  // its box has no second line.
  for (const char* name : {"QdREAL.TAB", "QdFIKT.TAB", "QdEPS.TAB", "QdASC.TAB", "QdDoTox.TAB"})
    std::filesystem::copy_file(dist / name, name);
  Ui.Choices = {"A.UDDF", "B.UDDF"};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  // Opened for both reading and writing, the file is not truncated: put replaces its first byte
  // and the length stays. The temporary stream closes at the end of the statement, so the next
  // export reads the new byte.
  std::fstream("QdREAL.TAB", std::ios::in | std::ios::out | std::ios::binary).put('\x01');  // one exponent
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  EXPECT_EQ(Ui.Infos, (std::vector<std::string>{"\x03" "2 dives to A.UDDF",
                                                "\x03" "2 dives to B.UDDF\rnot the shipped tables"}));
}

TEST_F(ExportCommand, TellsHowManyValuesWereChanged) {
  // Two values that cannot be exported as they are: a start time of NoValue and a control
  // character that XML does not allow. They make the count of 2.
  Book.At(0)->StartTime = NoValue;
  Book.At(0)->Text1 = "Reef\x01";
  Ui.Choices = {"A.UDDF"};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  ASSERT_EQ(Ui.Infos.size(), 1u);
  EXPECT_NE(Ui.Infos[0].find("\r\x03" "2 changed."), std::string::npos) << Ui.Infos[0];
}

TEST_F(ExportCommand, TheCsvFormOfEuropeanSpreadsheetsAndTheSuitsByTheirNames) {
  // Choices count from 0, so 3 is the fourth item, "Nassanzug".
  Book.At(0)->Choice2 = 3;
  Ui.Suits.Items = {"-", "Badeanzug", "Shorty", "Nassanzug"};
  Ui.Format = efCsvDives;
  Ui.Options = ExportDecimalComma;
  Ui.Choices = {"DIVES.CSV"};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  const std::string csv = Read("DIVES.CSV");
  // Three bytes of UTF-8 byte order mark and 17 characters of header make the 20. The semicolon
  // separates fields because the comma is taken by the decimals.
  EXPECT_EQ(csv.substr(0, 20), "\xEF\xBB\xBF" "dive_number;date;");
  EXPECT_NE(csv.find("\r\n1;2024-05-17;10:00;;18,30;41;"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";Nassanzug;"), std::string::npos) << csv;

  // The Export dialog starts with that form in French, German, Italian and Spanish.
  EXPECT_EQ(FirstExportChoice(0).Options, 0);
  for (unsigned language : {1u, 2u, 3u, 4u}) EXPECT_EQ(FirstExportChoice(language).Options, ExportDecimalComma);
  EXPECT_EQ(FirstExportChoice(2).Format, efUddf);
  const TExportChoice choice{efCsvSamples, ExportDecimalComma};
  const TExportChoice::TBytes bytes = choice.ToBytes();
  // Two 16-bit values, low byte first: format 2 becomes 2, 0 and option 1 becomes 1, 0.
  EXPECT_EQ(bytes, (TExportChoice::TBytes{2, 0, 1, 0}));
  EXPECT_EQ(TExportChoice::FromBytes(bytes.data()).Format, efCsvSamples);
}

TEST_F(ExportCommand, TheOpenLogbookIsNeverTheTarget) {
  std::ofstream("DIVES.LOG") << "logbook";
  // The link has an export's extension, so its name alone does not give it away.
  std::filesystem::create_symlink("DIVES.LOG", "LINK.UDDF");
  // By its name, through a link, and by the name of a logbook not yet saved: each is refused
  // and the user chooses again.
  Ui.Choices = {"DIVES.LOG", "LINK.UDDF", ""};
  // These answers must stay unused: a replace question would take a Yes and write over the
  // logbook.
  Ui.Answers = {cmYes, cmYes};
  ExportDives(Book, "DIVES.LOG", TFormatSettings(), Ui);
  Ui.Choices = {"NEW.LOG", ""};
  ExportDives(Book, "NEW.LOG", TFormatSettings(), Ui);
  // Three dialogs in the first call and two in the second, as each refusal asks for a name again.
  EXPECT_EQ(Ui.Dialogs.size(), 5u);
  EXPECT_EQ(Ui.Errors, (std::vector<std::string>{"\x03" "DIVES.LOG is the open logbook.",
                                                 "\x03" "LINK.UDDF is the open logbook.",
                                                 "\x03" "NEW.LOG is the open logbook."}));
  EXPECT_TRUE(Ui.Asked.empty());
  EXPECT_EQ(Read("DIVES.LOG"), "logbook");
  EXPECT_FALSE(std::filesystem::exists("NEW.LOG"));
  EXPECT_TRUE(Ui.Infos.empty());
}

}  // namespace
