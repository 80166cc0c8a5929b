// The PDF printer, checked with poppler's tools as a user would: its text is the HP laser's,
// its pages have the paper's size, its screen dump has the screen's colours.
#include <regex>

#include "graphics/screen.h"
#include "language/daynum.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/cp437.h"
#include "print/logprint.h"
#include "print/testing.h"
#include "print/screendump.h"
#include "print/statistics.h"

namespace {

// The text lines of an HP laser printout as the printer prints them.
std::vector<std::string> LaserLines(const std::string& bytes) {
  TReadPrintout read = ReadPrintout(PrinterTypes[0], bytes);
  EXPECT_EQ(read.Error, "");
  std::string text;
  for (const auto& sheet : read.Sheets)
    for (const std::string& line : sheet) text += Cp437GlyphsToUtf8(line) + "\n";
  return TextLines(text);
}

class PdfTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TDosDateTime now;
    now.Year = 2026, now.Month = 12, now.Day = 22;
    SetClockForTesting(now);
    for (int i = 0; i < 25; ++i) {
      auto dive = std::make_unique<TDive>();
      dive->Date = DayNumber(1, 5, 1996) + i;
      dive->StartTime = 9 * 60 + i;
      dive->MaxDepth = static_cast<int16_t>(1000 + 100 * i);
      dive->DiveTime = 45;
      dive->Text1 = "M\x81nster \xB0";
      dive->DiveNumber = static_cast<int16_t>(1 + i);
      Logbook.Insert(std::move(dive));
    }
  }
  void TearDown() override {
    SetClockForTesting(std::nullopt);
    PrintTest::TearDown();
  }
  // The same printout on the HP laser and on the PDF printer.
  void PrintBoth(const std::function<void(const TPrinterSettings&)>& print, uint16_t paper = 0) {
    for (uint16_t type : {0, 4}) {
      Printer.OutputPath = type == 0 ? "laser.prn" : "out.pdf";
      NewSheet();
      TPrinterSettings s;
      s.PrinterType = type;
      s.PaperFormat = paper;
      print(s);
    }
  }
  // The next printout starts a new sheet: the PDF printer's form feed, which ejects nothing.
  void NewSheet() {
    TPrinterSettings pdf;
    pdf.PrinterType = 4;
    Printer.FormFeed(pdf);
  }
  void ExpectSameText() {
    std::vector<std::string> pdf = TextLines(CommandOutput("pdftotext -raw out.pdf -"));
    std::vector<std::string> laser = LaserLines(Printed("laser.prn"));
    ASSERT_FALSE(laser.empty());
    EXPECT_EQ(pdf, laser);
  }
  TLogbook Logbook;
};

TEST_F(PdfTest, TextOfEveryPrintoutIsTheLaserPrintersText) {
  PrintBoth([this](const TPrinterSettings& s) {
    ASSERT_TRUE(Printer.PrinterReady(s));
    PrintListRange(Printer, Format, Logbook, s, "C:\\LOGS\\REEF.LOG", 0, 24);
  });
  ExpectSameText();
  EXPECT_NE(CommandOutput("pdfinfo out.pdf").find("Pages:           1"), std::string::npos);

  PrintBoth([this](const TPrinterSettings& s) {
    ASSERT_TRUE(Printer.PrinterReady(s));
    PrintDiveRange(Printer, Format, Logbook, {}, s, "C:\\LOGS\\REEF.LOG", 3, 5);
  });
  ExpectSameText();

  // The statistics page, of rows as the statistics dialog shows them.
  TStatCounts counts = CountStatistics(&Logbook);
  std::vector<std::string> rows;
  for (int band = 0; band < 6; ++band) {
    std::string row = "\xBA Band " + std::to_string(band + 1) + ": " + CountText(counts.Bands[band], counts.Total);
    row.resize(68, ' ');
    rows.push_back(row + "\xBA");
  }
  PrintBoth([&](const TPrinterSettings& s) { PrintStatisticsPage(Printer, rows, s, "REEF.LOG"); });
  ExpectSameText();
  EXPECT_TRUE(Messages.empty());
}

TEST_F(PdfTest, PagesHaveThePapersSize) {
  for (uint16_t paper : {0, 1}) {
    PrintBoth([this](const TPrinterSettings& s) {
      ASSERT_TRUE(Printer.PrinterReady(s));
      PrintListRange(Printer, Format, Logbook, s, "REEF.LOG", 0, 0);
    }, paper);
    std::string info = CommandOutput("pdfinfo out.pdf");
    EXPECT_NE(info.find(paper == 0 ? "595.276 x 841.89 pts (A4)" : "612 x 792 pts (letter)"), std::string::npos)
        << info;
  }
}

// A printout to a print file is named; one the output could not take is reported with its
// reason, and never as printed.
TEST_F(PdfTest, FailedTargetsAreReportedWithTheirReason) {
  TPrinterSettings s;
  s.PrinterType = 4;
  s.Port = 2;
  ASSERT_TRUE(Printer.PrinterReady(s));
  EXPECT_TRUE(PrintListRange(Printer, Format, Logbook, s, "REEF.LOG", 0, 1));
  EXPECT_EQ(Messages, std::vector<std::string>{"\x03Printed to PDF 1.PDF"});
  EXPECT_EQ(Printed("PDF 1.PDF").substr(0, 5), "%PDF-");

  struct {
    const char* Lpt1;
    bool Opens;
    const char* Reason;
  } cases[] = {
      {"/nonexistent-folder/out.pdf", false, "/nonexistent-folder/out.pdf: No such file or directory"},
      {"|/nonexistent-print-command", false, "/nonexistent-print-command: No such file or directory"},
      {"|false", true, "false: the print command ended with code 1"},
      {".", false, ".: Is a directory"},
  };
  s.Port = 0;
  for (const auto& c : cases) {
    Messages.clear();
    UseLpt1(c.Lpt1);
    bool ready = Printer.PrinterReady(s);
    EXPECT_EQ(ready, c.Opens) << c.Lpt1;
    if (ready) {
      EXPECT_FALSE(PrintListRange(Printer, Format, Logbook, s, "REEF.LOG", 0, 1)) << c.Lpt1;
    }
    ASSERT_EQ(Messages.size(), 1u) << c.Lpt1;
    EXPECT_NE(Messages[0].find(c.Reason), std::string::npos) << Messages[0];
    EXPECT_TRUE(Printer.PrintedFile().empty());
  }
}

class PdfDumpTest : public PdfTest {
 protected:
  TGraphics Graphics{Framebuffer()};
  void TearDown() override {
    Graphics.CloseGraph();
    PdfTest::TearDown();
  }
};

// The dump is a picture of the screen's colours, its background the paper's white and its white
// fully inked; its progress is shown while it runs.
TEST_F(PdfDumpTest, ScreenDumpIsAPictureInTheScreensColours) {
  Framebuffer().SetHooks({});
  GraphicsInit(Graphics, false);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Framebuffer().SetPixel(x, y, static_cast<uint8_t>((x / 40 + y / 30) % 16));
  int presents = 0;
  Framebuffer().SetHooks({nullptr, nullptr, [&presents] { ++presents; }});
  TPanel panel;
  panel.Init(Graphics, 0, Graphics.GetMaxY() - 23, Graphics.GetMaxX(), Graphics.GetMaxY());
  TPrinterSettings s;
  s.PrinterType = 4;
  Printer.OutputPath = "dump.pdf";
  PrintScreen(Graphics, Printer, panel, s);
  EXPECT_GT(presents, 50);  // the label, and every percentage as it changes
  CommandOutput("pdfimages dump.pdf img");
  std::string ppm = Printed("img-000.ppm");
  ASSERT_EQ(ppm.substr(0, 15), "P6\n640 456\n255\n");
  const uint8_t* rgb = reinterpret_cast<const uint8_t*>(ppm.data()) + 15;
  ASSERT_EQ(ppm.size(), 15u + 640u * 456u * 3u);
  int wrong = 0;
  for (int y = 0; y < 456; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t c = Framebuffer().Pixel(x, y);
      uint32_t want = c == 0 ? 0xFFFFFF : c == 15 ? 0 : Framebuffer().ShownRgb(c);
      const uint8_t* p = rgb + (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3;
      wrong += (static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]) != want;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace

namespace {

// Every character of code page 437 prints as its glyph, as real text; Form feed has nothing to
// eject, as every PDF printout is a whole document.
TEST_F(PdfTest, EveryCharacterIsTextAndFormFeedWritesNothing) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != '\f' && c != 0x1B && c != ' ' && c != 0xFF) all += static_cast<char>(c);
  TPrinterSettings s;
  s.PrinterType = 4;
  Printer.OutputPath = "chars.pdf";
  ASSERT_TRUE(Printer.PrinterReady(s));
  Printer.PageSetup(false, s);
  for (size_t i = 0; i < all.size(); i += 60) Printer.PrintText(all.substr(i, 60) + "\r\n");
  Printer.NextHalfPage();
  ASSERT_TRUE(Printer.ClosePrinter(false, s));
  std::string text = CommandOutput("pdftotext -raw chars.pdf -");
  std::string glyphs;
  for (const std::string& line : TextLines(text)) glyphs += line;
  EXPECT_EQ(glyphs, Cp437GlyphsToUtf8(all));

  Printer.OutputPath.clear();
  s.Port = 2;
  Printer.FormFeed(s);
  EXPECT_TRUE(Printer.FreshSheet());
  EXPECT_FALSE(std::filesystem::exists(Dir / "PDF 1.PDF"));
}

}  // namespace

namespace {

// The top of the first word on the first page of a PDF (of the word given, when one is).
double WordTop(const std::string& pdf, const std::string& word = "") {
  std::smatch m;
  std::string html = CommandOutput("pdftotext -bbox " + pdf + " -");
  std::regex found("yMin=\"([0-9.]+)\"[^>]*>" + (word.empty() ? std::string() : word + "<"));
  return std::regex_search(html, m, found) ? std::stod(m[1]) : -1;
}

// Each PDF is a document of its own and starts at the top of its first page, whatever half of
// the printer's sheet the printouts before it used; within a document, two printouts share a
// page, and the printer's sheet is left as it was for the printouts that share it.
TEST_F(PdfTest, EveryDocumentStartsAtTheTopOfItsFirstPage) {
  TPrinterSettings laser;
  ASSERT_TRUE(Printer.PrinterReady(laser));
  PrintListRange(Printer, Format, Logbook, laser, "REEF.LOG", 0, 0);
  ASSERT_FALSE(Printer.FreshSheet());  // the upper half of the laser printer's sheet
  TPrinterSettings s;
  s.PrinterType = 4;
  for (const char* name : {"first.pdf", "second.pdf"}) {
    Printer.OutputPath = name;
    ASSERT_TRUE(Printer.PrinterReady(s));
    PrintListRange(Printer, Format, Logbook, s, "REEF.LOG", 0, 0);
  }
  double first = WordTop("first.pdf");
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 841.89 / 4);
  EXPECT_NEAR(WordTop("second.pdf"), first, 0.5);

  Printer.OutputPath = "two.pdf";
  ASSERT_TRUE(Printer.PrinterReady(s));
  PrintDiveRange(Printer, Format, Logbook, {}, s, "REEF.LOG", 0, 1);
  EXPECT_NE(CommandOutput("pdfinfo two.pdf").find("Pages:           1\n"), std::string::npos);
  EXPECT_NEAR(WordTop("two.pdf", "0002") - WordTop("two.pdf", "0001"), 30 * 12, 1);  // row 30, 6 lines an inch

  s.VerticalOffset = 2;
  Printer.OutputPath = "moved.pdf";
  ASSERT_TRUE(Printer.PrinterReady(s));
  PrintListRange(Printer, Format, Logbook, s, "REEF.LOG", 0, 0);
  EXPECT_NEAR(WordTop("moved.pdf") - first, 2 * 12, 1);

  // The laser printer's next printout takes the lower half of its sheet and ejects it.
  Printer.OutputPath.clear();
  ASSERT_FALSE(Printer.FreshSheet());
  ASSERT_TRUE(Printer.PrinterReady(laser));
  PrintListRange(Printer, Format, Logbook, laser, "REEF.LOG", 0, 0);
  EXPECT_EQ(CountOf(Printed(), PrinterTypes[0].SecondHalfSeq), 1u);
  EXPECT_EQ(CountOf(Printed(), "\f"), 1u);
  EXPECT_TRUE(Printer.FreshSheet());
}

}  // namespace
