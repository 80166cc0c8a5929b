// What the logbook program says where a command used to end without a word: a save, a download,
// F5 on a dive without profile, and the keys that Select dives or an empty list turn off.
#include "qd/commandnotes.h"

#include <gtest/gtest.h>

#include "logbook/ui/qdcommands.h"
#include "platform/tv/commands.h"
#include "platform/tv/testing.h"
#include "qd/testing.h"
#include "resources/lang/qd/texts.h"

namespace {

TEST(CommandNotes, ADisabledCommandIsExplainedByWhatTurnedItOff) {
  const TCommandState filter{true, false, false}, empty{false, true, false}, full{false, false, true}, plain{};
  const struct {
    uint16_t command;
    TCommandState state;
    int expected;
  } cases[] = {
      {cmSave, filter, StrFilterRefuses},
      {cmEditDive, filter, StrFilterRefuses},
      {cmDownload, filter, StrFilterRefuses},
      {cmProfile, filter, StrNoProfile},  // Select dives leaves the profile on: this dive has none
      {cmProfile, empty, StrNoDivesYet},
      {cmSave, empty, StrNoDivesYet},
      {cmProfile, plain, StrNoProfile},
      {cmNewDive, full, StrLogbookFull},
      {cmSortNext, plain, StrSortInTable},  // the list shows: sorting is the table's
      {cmSortReverse, filter, StrSortInTable},
      {cmDownload, plain, 0},
      {cmQuit, filter, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusalString(c.command, c.state), c.expected) << c.command;
}

class QdNotes : public TQdProgramTest {
 protected:
  void StartWithDives(int count) {
    TLogbook book;
    for (int i = 0; i < count; ++i) {
      auto dive = std::make_unique<TDive>();
      dive->Date = 155745 + i;
      dive->StartTime = 600;
      dive->DiveNumber = static_cast<int16_t>(1 + i);
      book.Insert(std::move(dive));
    }
    ASSERT_TRUE(WriteLogbookFile("DIVES.LOG", book));
    Settings.FileName = "DIVES.LOG";
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  }
};

TEST_F(QdNotes, SaveProfileAndTheKeysThatSelectDivesTurnsOffEachSayWhatHappened) {
  StartWithDives(3);
  auto shows = [this](const char* text) { return [this, text] { return Display->Shows(text); }; };
  auto press = [](std::vector<uint16_t> keys) {
    return [keys](THeadlessDisplay& d) {
      for (uint16_t key : keys) d.PushKey(key);
    };
  };
  RunSteps({
      {shows("F9 Download"), press({kbF2})},
      {shows("DIVES.LOG saved."), press({kbF5})},
      {shows("No profile: only the dives marked"), press({kbAltD, 's'})},
      {shows("From date"), press({kbEnter})},  // all dives selected
      {[this] { return App->FilterActive(); }, press({kbEnter})},
      {shows("Select dives is on"), press({kbDown})},  // any key takes the message away
      {[this] { return !Display->Shows("Select dives is on"); }, press({kbF2})},
      {shows("Select dives is on"), press({kbF4, kbAltX})},  // the commands come back for the next test
  });
  EXPECT_FALSE(Display->Shows("Dive 0003"));  // Enter opened no editor
}

TEST_F(QdNotes, EnterAtTheDeleteQuestionKeepsTheDive) {
  StartWithDives(2);
  RunSteps({
      {[this] { return Display->Shows("F9 Download"); }, [](THeadlessDisplay& d) { d.PushKey(kbF8); }},
      {[this] { return Display->Shows("Delete dive number 2"); }, [](THeadlessDisplay& d) { d.PushKey(kbEnter); }},
      {[this] { return !Display->Shows("Delete dive"); }, [](THeadlessDisplay& d) { d.PushKey(kbAltX); }},
  });
  EXPECT_EQ(App->Files.Logbook->Count(), 2);
  EXPECT_FALSE(App->Files.Modified);
}

}  // namespace
