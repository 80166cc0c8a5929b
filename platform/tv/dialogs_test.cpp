#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/tv/filedialog.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/testing.h"

TEST_F(TvTest, MessageBoxLayoutTitlesAndAnswers) {
  TMessageBoxTexts texts;
  texts.Titles[0] = "Achtung";
  texts.Yes = "~J~a";
  texts.No = "~N~ein";
  texts.Cancel = "Abbruch";
  SetMessageBoxTexts(texts);
  Display->Feeder = [&](THeadlessDisplay& d) {
    static int step = 0;
    if (step++ > 0) return;
    // 40 x 9 centred on the 80 x 25 desktop: columns 20..59, rows 8..16.
    EXPECT_EQ(d.Cell(20, 8).Char, 201);
    EXPECT_EQ(d.Cell(59, 16).Char, 188);
    EXPECT_NE(d.Row(8).find("Achtung"), std::string::npos);
    // The text from column 3, row 2, centred by character 3.
    EXPECT_NE(d.Row(10).find("Sichern?"), std::string::npos);
    // Three buttons of 11 columns, two apart, centred: 37 columns from x = 20 + 1.
    EXPECT_EQ(d.Cell(20 + 1 + 4, 14).Char, 'J');
    EXPECT_EQ(d.Cell(20 + 14 + 3, 14).Char, 'N');
    EXPECT_NE(d.Row(14).find("Abbruch"), std::string::npos);
    d.PushKey(AltKeyOf('N'));
  };
  EXPECT_EQ(MessageBox("\x03Sichern?", mfWarning | mfYesNoCancel), cmNo);
  Display->Feeder = nullptr;
  Display->PushKey(kbEnter);  // the first button is the default
  EXPECT_EQ(MessageBox("x", mfError | mfOKButton), cmOK);
  Display->PushKey(kbEsc);
  EXPECT_EQ(MessageBox("x", mfConfirmation | mfYesButton | mfNoButton), cmCancel);
  // A question whose Yes loses something answers No to Enter and to Space; J(a) still says Yes.
  for (uint16_t key : {kbEnter, kbSpace}) {
    Display->PushKey(key);
    EXPECT_EQ(MessageBox("x", mfWarning | mfYesButton | mfNoButton | mfDefaultNo), cmNo) << key;
  }
  Display->PushKey(AltKeyOf('J'));
  EXPECT_EQ(MessageBox("x", mfWarning | mfYesButton | mfNoButton | mfDefaultNo), cmYes);
  SetMessageBoxTexts(TMessageBoxTexts{});
}

TEST_F(TvTest, AMessageLongerThanTheBoxMakesItTallerInsteadOfLosingItsEnd) {
  // Five rows of text where the box has four: 40 x 10, centred, rows 7..16, the text in rows
  // 9..13 and the button below it.
  Display->Feeder = [&](THeadlessDisplay& d) {
    static int step = 0;
    if (step++ > 0) return;
    EXPECT_EQ(d.Cell(20, 7).Char, 201);
    EXPECT_EQ(d.Cell(59, 16).Char, 188);
    EXPECT_NE(d.Row(9).find("DIVES.LOG cannot be read"), std::string::npos);
    EXPECT_NE(d.Row(13).find("runs past the end of the file"), std::string::npos);
    EXPECT_NE(d.Row(14).find("OK"), std::string::npos);
    d.PushKey(kbEnter);
  };
  EXPECT_EQ(MessageBox("\x03" "DIVES.LOG cannot be read as a logbook.\r"
                       "at byte 1234: dive 5 (at byte 1200): string of 300 characters runs past the end of the file",
                       mfError | mfOKButton),
            cmOK);
  Display->Feeder = nullptr;
}

namespace {
class FileDialogTest : public TvTest {
 protected:
  void SetUp() override {
    TvTest::SetUp();
    // The process id keeps test runs in parallel processes out of each other's files.
    Dir = std::filesystem::temp_directory_path() / ("tvfd" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir / "SUB");
    // Five bytes per file, the size that the info line test looks for.
    for (const char* name : {"A.LOG", "B.LOG", "NOTES.TXT", "SUB/C.LOG"}) std::ofstream(Dir / name) << "12345";
    // Must be read before the directory changes, as TearDown returns to it.
    Saved = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    Texts.Title = "Open a logbook";
    Texts.Accept = "~O~pen";
  }
  void TearDown() override {
    // Leave the directory before it is deleted, so the process is not left in one that no longer
    // exists.
    std::filesystem::current_path(Saved);
    std::filesystem::remove_all(Dir);
    TvTest::TearDown();
  }
  std::filesystem::path Dir, Saved;
  TFileDialogTexts Texts;
};
}  // namespace

TEST_F(FileDialogTest, ListsMatchingFilesAndDirectoriesAndAcceptsATypedName) {
  TFileDialog dialog("*.LOG", Texts, 100);
  // Matching files come before the directories, and NOTES.TXT is filtered out by the wildcard.
  ASSERT_EQ(dialog.FileList->Range, 4);  // A.LOG, B.LOG, .., SUB
  EXPECT_EQ(dialog.FileList->GetText(0, 20), "A.LOG");
  EXPECT_EQ(dialog.FileList->GetText(3, 20), "SUB/");
  Display->PushText("new.log");
  Display->PushKey(kbEnter);
  EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), cmFileOpen);
  // The expected path is made canonical because the temporary directory may be reached through a
  // symbolic link.
  EXPECT_EQ(dialog.GetFileName(), (std::filesystem::canonical(Dir) / "new.log").string());
  // The 100 passed to the constructor selects the history list in which the accepted name is
  // found.
  EXPECT_EQ(HistoryStr(100, 0), "new.log");
}

TEST_F(FileDialogTest, ANameWithoutExtensionTakesTheWildcardsOne) {
  TFileDialog dialog("*.LOG", Texts, 100);
  const std::string dir = std::filesystem::canonical(Dir).string();
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"REEF", dir + "/REEF.LOG"},
      {"reef.bak", dir + "/reef.bak"},
      {"SUB", dir + "/SUB"},  // a directory stays one
  };
  for (const auto& c : cases) {
    // The name is set directly and the dialog never runs, so only the completion in GetFileName is
    // tested.
    dialog.FileName->SetText(c.typed);
    EXPECT_EQ(dialog.GetFileName(), c.expected) << c.typed;
  }
}

TEST_F(FileDialogTest, ListChoosesFilesEntersDirectoriesAndShowsInfo) {
  TFileDialog dialog("*.LOG", Texts, 100);
  Display->PushKey(kbTab);  // from the name line to the list
  // Each call plays one step, because the list has to be redrawn with the new focus or directory
  // before the next check.
  Display->Feeder = [&](THeadlessDisplay& d) {
    static int step = 0;
    ++step;
    if (step == 1) {
      d.PushKey(kbDown);  // B.LOG
    } else if (step == 2) {
      EXPECT_TRUE(d.Shows("B.LOG"));
      EXPECT_TRUE(d.Shows("        5"));  // the size, right-aligned in 9 columns
      // From B.LOG the first Down reaches "..", the second SUB/.
      d.PushKey(kbDown);
      d.PushKey(kbDown);   // SUB/
      d.PushKey(kbEnter);  // enters it
    } else if (step == 3) {
      EXPECT_TRUE(d.Shows("C.LOG"));
      d.PushKey(kbTab);  // from the name line back to the list
    } else if (step == 4) {
      d.PushKey(kbSpace);  // chooses the focused file C.LOG
    }
  };
  EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), cmFileOpen);
  EXPECT_EQ(dialog.GetFileName(), (std::filesystem::canonical(Dir) / "SUB" / "C.LOG").string());
}

TEST_F(FileDialogTest, TheNameLineStartsWithTheWildcardOrTheGivenNameNotTheParentFolder) {
  // No *.UDDF here: the list's first entry is "..", which must not become the name, where Enter
  // would take the user up a folder.
  TFileDialog offered("*.UDDF", Texts, 100);
  EXPECT_EQ(offered.FileName->Data, "*.UDDF");
  TFileDialog named("*.UDDF", Texts, 100, "DIVES.UDDF");
  EXPECT_EQ(named.FileName->Data, "DIVES.UDDF");
  Display->PushKey(kbEnter);
  EXPECT_EQ(App->ExecuteDialog(&named, nullptr), cmFileOpen);
  EXPECT_EQ(named.GetFileName(), (std::filesystem::canonical(Dir) / "DIVES.UDDF").string());
}

TEST_F(FileDialogTest, TypedWildcardChangesTheList) {
  TFileDialog dialog("*.LOG", Texts, 100);
  Display->PushText("*.TXT");
  Display->PushKey(kbEnter);
  // Enter on a wildcard refilters the list and keeps the dialog open, so Esc is needed to close
  // it.
  Display->PushKey(kbEsc);
  EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), cmCancel);
  EXPECT_EQ(dialog.WildCard, "*.TXT");
  EXPECT_EQ(dialog.FileList->GetText(0, 20), "NOTES.TXT");
}
