// The dive page of a printout next to the logbook window that shows the same dive.
#include "print/logprint.h"

#include <gtest/gtest.h>

#include "logbook/ui/editorhooks.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/screen.h"
#include "platform/tv/program.h"
#include "platform/tv/register.h"
#include "platform/tv/resource.h"
#include "print/testing.h"

#ifdef QD_LANGUAGE_FILE
namespace {

// The language file's field descriptors and choice lists, as the logbook window gets them.
class TLanguageHost : public TLogbookHost {
 public:
  explicit TLanguageHost(TResourceFile& file) {
    for (int i = 0; i < DiveFieldCount; ++i) {
      Owned.push_back(file.GetAs<TDiveDefRec>(DiveDefKey(i)));
      Defs.push_back(Owned.back().get());
    }
    for (int list = 1; list <= 3; ++list) Lists.push_back(file.GetAs<TChoiceList>(ChoiceListKey(list, 0)));
  }
  TLogbook* CurrentLogbook() override { return nullptr; }
  void SetModified() override {}
  const TFormatSettings& Format() override { return Formats; }
  const std::vector<const TDiveDefRec*>& FieldDefs() override { return Defs; }
  const TChoiceList* ChoiceList(int listNo) override {
    return listNo >= 1 && listNo <= 3 ? Lists[static_cast<size_t>(listNo - 1)].get() : nullptr;
  }
  bool RunDialog(const std::string&, void*, bool) override { return false; }
  bool EditDive(TDive&) override { return false; }
  uint16_t Message(const std::string&, uint16_t) override { return 0; }

  std::vector<std::unique_ptr<TDiveDefRec>> Owned;
  std::vector<const TDiveDefRec*> Defs;
  std::vector<std::unique_ptr<TChoiceList>> Lists;
  TFormatSettings Formats;
};

// The page body is built from the dive, and equals what the logbook window shows of it.
TEST(DivePage, BodyIsWhatTheLogbookWindowShows) {
  RegisterTvTypes();
  RegisterDiveDefTypes();
  RegisterDiveEditorTypes();
  auto read = TResourceFile::Open(QD_LANGUAGE_FILE);
  ASSERT_TRUE(read) << read.Error();
  TLanguageHost host(*read.Value());
  ASSERT_EQ(host.Defs.size(), static_cast<size_t>(DiveFieldCount));
  auto logbook = NumberedLogbook(3, 40);
  TDive& full = *logbook->At(1);
  full.Text2 = "Ann Smith";
  full.Text3 = "A long note about the reef that wraps over more than one line of the pane, "
               "with \x81" "ber and \x9B signs";
  full.Activities = 0x0005;
  full.ActivityText = "Cave";
  full.DiveType = 0x0104;
  full.SurfaceInterval = 75;
  full.WaterTemp = 2150;
  full.AltitudeClass = 1;
  full.ComputerFlags = 0x0009;
  UseHeadlessDisplay();
  auto app = std::make_unique<TProgram>();
  int y = 1 - DeskTopOf()->Origin.Y;
  TLogbookWindow& window = *DeskTopOf()->Insert(std::make_unique<TLogbookWindow>(TRect(0, y, 80, y + 23), host));
  window.List->NewList(logbook.get());
  TDivePageFields fields{host.Defs, [&host](int n) { return host.ChoiceList(n); }};
  for (int k = 0; k < logbook->Count(); ++k) {
    window.List->FocusItem(k);
    window.DrawView();
    std::vector<std::string> body = DivePageBody(host.Formats, *logbook->At(k), fields);
    ASSERT_EQ(body.size(), 21u);
    for (int row = 0; row < 21; ++row) {
      std::string shown;
      for (int x = 11; x < 80; ++x) shown += static_cast<char>(TextScreen().ReadCell(x, row + 2).Char);
      EXPECT_EQ(body[static_cast<size_t>(row)], shown) << "dive " << k << " row " << row;
    }
  }
}

}  // namespace
#endif
