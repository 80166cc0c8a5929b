// The first start of an installed qd in a folder: the sample logbook offered as a copy, read-only
// or not at all, and only where the folder has no logbook of its own yet.
#include "qd/firstrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/dosfiles.h"
#include "platform/tv/testing.h"
#include "qd/testing.h"

namespace {

namespace fs = std::filesystem;

class QdFirstRun : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    // The installed sample, outside the working directory (an installed package's share folder).
    fs::create_directories("share/nereolog");
    TLogbook book;
    for (int i = 0; i < 3; ++i) {
      auto dive = std::make_unique<TDive>();
      dive->Date = 155745 + i;
      dive->DiveNumber = static_cast<int16_t>(i + 1);
      book.Insert(std::move(dive));
    }
    ASSERT_TRUE(WriteLogbookFile("share/nereolog/SAMPLE.LOG", book));
    Shipped = (Dir / "share/nereolog/SAMPLE.LOG").string();
  }
  void Start(bool firstStart) {
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics,
                                        TStartFolder{Shipped, firstStart});
  }
  // Runs the program with these keys once the offer shows, then ends it.
  void Choose(std::vector<uint16_t> keys) {
    RunSteps({{[this] { return Display->Shows("has not run in this folder"); },
               [keys](THeadlessDisplay& d) {
                 EXPECT_TRUE(d.Shows(fs::current_path().filename().string()));  // the folder it is offered for
                 for (uint16_t key : keys) d.PushKey(key);
               }},
              {[this] { return !Display->Shows("has not run in this folder"); },
               [](THeadlessDisplay& d) { d.PushKey(kbAltX); }}});
  }
  std::string Shipped;
};

TEST_F(QdFirstRun, TheOfferIsACopyTheSampleReadOnlyOrAnEmptyLogbook) {
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    std::string fileName;  // the logbook then open
    int dives;
    bool copied;
  } cases[] = {
      {"copy", {kbEnter}, "SAMPLE.LOG", 3, true},
      {"read-only", {kbDown, kbEnter}, "", 3, false},  // the shipped file
      {"empty", {kbDown, kbDown, kbEnter}, "NONAME.LOG", 0, false},
      {"cancelled", {kbEsc}, "NONAME.LOG", 0, false},
  };
  for (const auto& c : cases) {
    fs::remove("SAMPLE.LOG");
    fs::remove("QD.DSK");
    Settings = TDeskSettings();
    Start(true);
    Choose(c.keys);
    EXPECT_EQ(Settings.FileName, c.fileName.empty() ? Shipped : c.fileName) << c.name;
    EXPECT_EQ(App->Files.Logbook->Count(), c.dives) << c.name;
    EXPECT_EQ(fs::exists("SAMPLE.LOG"), c.copied) << c.name;
    App.reset();
  }
}

TEST_F(QdFirstRun, NothingIsOfferedWhereTheFolderHasALogbookOrQdRanBefore) {
  EXPECT_EQ(SampleToOffer(Shipped), Shipped);
  EXPECT_EQ(SampleToOffer(""), "");  // a distribution without sample
  for (const char* own : {"NONAME.LOG", "SAMPLE.LOG"}) {
    std::ofstream(own) << "x";
    EXPECT_EQ(SampleToOffer(Shipped), "") << own;
    fs::remove(own);
  }
  // The folder that holds the sample is its own (a copy installed by qdinst): not read-only.
  EXPECT_TRUE(IsShippedSample(Shipped, Shipped));
  fs::current_path("share/nereolog");
  EXPECT_FALSE(IsShippedSample(Shipped, Shipped));
  fs::current_path(Dir);

  Start(false);  // QD.DSK was there
  RunSteps({{[this] { return Display->Shows("F9 Download"); }, [](THeadlessDisplay& d) { d.PushKey(kbAltX); }}});
  EXPECT_FALSE(Display->Shows("has not run in this folder"));
  EXPECT_EQ(Settings.FileName, "NONAME.LOG");
}

}  // namespace
