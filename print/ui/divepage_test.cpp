// The dive page of a printout next to the logbook window that shows the same dive, and on
// every printer with every character a text may hold.
#include "print/logprint.h"

#include <gtest/gtest.h>

#include "logbook/ui/editorhooks.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/screen.h"
#include "platform/tv/program.h"
#include "platform/tv/register.h"
#include "platform/rtl/cp437.h"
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

// A dive page whose texts hold every byte value, two to a sheet on every printer type: no byte
// of a text acts as a command (a line end, form feed or escape), so each page half keeps its 29
// lines of 69 characters inside the frame. Each character prints as its glyph, or as "?" on the
// Epson FX, which cannot print the control range; the PDF shows the laser printer's text.
class EveryCharacter : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    RegisterTvTypes();
    RegisterDiveDefTypes();
    RegisterDiveEditorTypes();
    auto read = TResourceFile::Open(QD_LANGUAGE_FILE);
    ASSERT_TRUE(read) << read.Error();
    File = std::move(read).Value();
    Host = std::make_unique<TLanguageHost>(*File);
  }
  std::unique_ptr<TResourceFile> File;
  std::unique_ptr<TLanguageHost> Host;
};

TEST_F(EveryCharacter, DivePagesKeepTheirFrameOnEveryPrinter) {
  auto logbook = NumberedLogbook(2, 7);
  std::string notes;  // the notes wrap at blanks, so the blank and 0 go into the place
  for (int c = 1; c < 256; ++c)
    if (c != ' ') notes += static_cast<char>(c);
  for (int k = 0; k < 2; ++k) {
    logbook->At(k)->Text1 = std::string(1, '\0') + " \x1b\x0c\x0a\x0d end";
    logbook->At(k)->Text4 = notes;
  }
  TDivePageFields fields{Host->Defs, [this](int n) { return Host->ChoiceList(n); }};
  std::vector<std::string> bodies[2] = {DivePageBody(Format, *logbook->At(0), fields),
                                        DivePageBody(Format, *logbook->At(1), fields)};
  std::string shown;
  for (const std::string& line : bodies[0]) shown += line;
  for (int c = 0; c < 256; ++c) ASSERT_NE(shown.find(static_cast<char>(c)), std::string::npos) << c;

  const std::string frameLeft = "\xC9\xBA\xC7\xCC\xC8";
  const std::string frameRight = "\xBB\xBA\xB6\xB9\xBC";
  std::vector<std::string> laser;
  for (uint16_t type = 0; type < 4; ++type) {
    std::filesystem::remove(Dir / "lpt1.out");
    TPrinterSettings s;
    s.PrinterType = type;
    ASSERT_TRUE(Printer.PrinterReady(s));
    ASSERT_TRUE(PrintDiveRange(Printer, Format, *logbook, fields, s, "REEF.LOG", 0, 1));
    std::string bytes = Printed();
    TReadPrintout read = ReadPrintout(PrinterTypes[type], bytes);
    ASSERT_EQ(read.Error, "") << PrinterTypes[type].Name;
    ASSERT_EQ(read.Sheets.size(), 1u) << PrinterTypes[type].Name;
    EXPECT_EQ(bytes.back(), '\f');
    const std::vector<std::string>& lines = read.Sheets[0];
    ASSERT_EQ(lines.size(), 2u * 29u) << PrinterTypes[type].Name;
    for (size_t n = 0; n < lines.size(); ++n) {
      ASSERT_EQ(lines[n].size(), 69u) << PrinterTypes[type].Name << " line " << n;
      EXPECT_NE(frameLeft.find(lines[n].front()), std::string::npos) << PrinterTypes[type].Name << " line " << n;
      EXPECT_NE(frameRight.find(lines[n].back()), std::string::npos) << PrinterTypes[type].Name << " line " << n;
    }
    for (size_t k = 0; k < 2; ++k)
      for (size_t row = 0; row < 21; ++row) {
        EXPECT_EQ(lines[29 * k + 1 + row], AsPrinted(PrinterTypes[type], bodies[k][row])) << PrinterTypes[type].Name << " dive " << k << " row " << row;
      }
    if (type == 0) laser = lines;
  }

  // The PDF printer: a sound document of one page that shows the laser printer's text.
  TPrinterSettings pdf;
  pdf.PrinterType = 4;
  Printer.OutputPath = "pages.pdf";
  ASSERT_TRUE(Printer.PrinterReady(pdf));
  ASSERT_TRUE(PrintDiveRange(Printer, Format, *logbook, fields, pdf, "REEF.LOG", 0, 1));
  if (std::system("command -v qpdf >/dev/null") == 0) {
    EXPECT_EQ(std::system("qpdf --check pages.pdf >/dev/null"), 0);
  }
  EXPECT_NE(CommandOutput("pdfinfo pages.pdf").find("Pages:           1\n"), std::string::npos);
  std::string laserText;
  for (const std::string& line : laser) laserText += Cp437GlyphsToUtf8(line) + "\n";
  EXPECT_EQ(TextLines(CommandOutput("pdftotext -raw pages.pdf -")), TextLines(laserText));
}

}  // namespace
#endif
