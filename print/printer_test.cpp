#include "print/printer.h"

#include <unistd.h>

#include "platform/rtl/testing.h"
#include "print/testing.h"

namespace {

void SendSetup(TPrinter& Printer, const TPrinterSettings& settings, bool graphics) {
  ASSERT_TRUE(Printer.OpenPrinter(TPrinterPort::Lpt1, graphics, settings));
  Printer.PageSetup(graphics, settings);
  Printer.ClosePrinter(graphics, settings);
}

// Words go low byte first: 0x01020304 becomes 4, 3, 2, 1, the offset -30 (0xFFE2) becomes E2 FF,
// and 0x8001 becomes 01 80.
TEST(PrinterSettings, RecordIsTheNameListThenSixWords) {
  TPrinterSettings pdf;
  pdf.NameList = 0x01020304;
  pdf.PrinterType = 4;
  pdf.Port = 2;
  pdf.PaperFormat = 1;
  pdf.VerticalOffset = -30;
  pdf.HorizontalOffset = 30;
  pdf.Reserved = 0x8001;
  const std::vector<TRecordCase<TPrinterSettings>> cases = {
      {TPrinterSettings{}, std::vector<uint8_t>(16, 0)},
      {pdf, {4, 3, 2, 1, 4, 0, 2, 0, 1, 0, 0xE2, 0xFF, 30, 0, 0x01, 0x80}},
  };
  ExpectRecordBytes(cases);
  for (const auto& c : cases) {
    TMemoryStream stored;  // QD.DSK keeps the same bytes
    StorePrinterSettings(stored, c.Value);
    EXPECT_EQ(stored.Data, c.Bytes);
    TMemoryStream read(c.Bytes);
    // The record has no comparison of its own here, so the reloaded value is compared through its
    // bytes.
    EXPECT_EQ(LoadPrinterSettings(read).ToBytes(), c.Value.ToBytes());
  }
}

TEST_F(PrintTest, PageSetupForEachFamily) {
  struct TCase {
    uint16_t Type, Paper;
    bool Graphics;
    int16_t Vertical, Horizontal;
    std::string Bytes;
  } cases[] = {
      {0, 0, false, 0, 0,
       Esc("E") + Esc("&l26A") + Esc("&l6D") + Esc("&l5E") + Esc("&l61F") + Esc("&a5L") + "\r" + Esc("(10U") +
           Esc("(s10H") + Esc("(s12V") + Esc("(s3T") + Esc("&a0R")},
      // A margin is at least 1, and a number of three digits keeps its first two.
      {1, 1, true, -10, 95,
       Esc("E") + Esc("&l2A") + Esc("&l6D") + Esc("&l1E") + Esc("&l61F") + Esc("&a10L") + Esc("(10U") + Esc("&k5W") +
           Esc("(s10H") + Esc("(s12V") + Esc("(s3T") + Esc("&a0R")},
      {0, 0, true, 2, -3, Esc("E") + Esc("&l26A") + Esc("&l6D") + Esc("&l8E") + Esc("&l61F") + Esc("&a5L") +
                              Esc("(10U") + Esc("(s10H") + Esc("(s12V") + Esc("(s3T") + Esc("&a0R")},
      {2, 0, false, 0, 0, Esc("@") + Esc("6") + Esc("O") + Esc("B") + "\x04\x22" + std::string(1, '\0') + "\x0b" +
                              Esc("l") + "\x06"},
      // Epson margins are single bytes: at least 1, modulo 256.
      {3, 1, true, -5, 300, Esc("@") + Esc("R0") + Esc("O") + Esc("B") + "\x01\x1b" + std::string(1, '\0') +
                                "\x0b" + Esc("l") + "\x3b"},
      {2, 0, true, 0, 0, Esc("@") + Esc("6") + Esc("O") + Esc("B") + "\x04\x22" + std::string(1, '\0') + "\x0b" +
                             Esc("l") + "\x0e"},
  };
  for (const TCase& c : cases) {
    std::filesystem::remove(Dir / "lpt1.out");
    TPrinterSettings s;
    s.PrinterType = c.Type;
    s.PaperFormat = c.Paper;
    s.VerticalOffset = c.Vertical;
    s.HorizontalOffset = c.Horizontal;
    SendSetup(Printer, s, c.Graphics);
    EXPECT_EQ(Printed(), "\r" + c.Bytes) << "type " << c.Type << " paper " << c.Paper;
    EXPECT_TRUE(Printer.FreshSheet());
  }
}

TEST_F(PrintTest, TwoPrintoutsShareASheet) {
  for (uint16_t type : {0, 2}) {
    std::filesystem::remove(Dir / "lpt1.out");
    TPrinterSettings s;
    s.PrinterType = type;
    const TPrinterType& t = PrinterTypes[type];
    std::string expected;
    for (int half = 0; half < 2; ++half) {
      ASSERT_TRUE(Printer.PrinterReady(s));
      Printer.PageSetup(false, s);
      Printer.PrintText(t.TextStartSeq + "line\r\n");
      Printer.NextHalfPage();
      Printer.ClosePrinter(false, s);
    }
    std::string out = Printed();
    EXPECT_EQ(CountOf(out, t.ResetSeq), 1u);
    EXPECT_EQ(out.find(t.ResetSeq), 1u);  // after the first readiness probe
    size_t second = out.find("\r", out.find("line") + 6);
    ASSERT_NE(second, std::string::npos);
    std::string secondHalf = out.substr(second);
    EXPECT_EQ(secondHalf.find(t.ResetSeq), std::string::npos);
    EXPECT_NE(secondHalf.find(t.SecondHalfSeq + t.TextStartSeq + "line"), std::string::npos);
    EXPECT_EQ(CountOf(out, "\f"), 1u);
    EXPECT_EQ(out.back(), '\f');
    EXPECT_TRUE(Printer.FreshSheet());
  }
}

TEST_F(PrintTest, FormFeedStartsANewSheet) {
  TPrinterSettings s;
  Printer.NextHalfPage();  // the upper half is used
  Printer.FormFeed(s);
  EXPECT_EQ(Printed(), "\r\f");
  EXPECT_TRUE(Printer.FreshSheet());
  // Without a printer the next printout still starts a new sheet.
  UseLpt1("/dev/nereolog-no-printer");
  Printer.NextHalfPage();
  Printer.FormFeed(s);
  EXPECT_TRUE(Printer.FreshSheet());
  EXPECT_TRUE(Messages.empty());
}

// A text printout to a print file of the settings.
void PrintToFile(TPrinter& printer, const TPrinterSettings& s, const std::string& text) {
  ASSERT_TRUE(printer.PrinterReady(s));
  printer.PrintText(text);
  printer.ClosePrinter(false, s);
}

TEST_F(PrintTest, PrintFilesAreNumbered) {
  TPrinterSettings s;
  s.Port = 2;
  s.PrinterType = 2;
  for (const char* text : {"1", "2", "3", "4"}) PrintToFile(Printer, s, text);
  EXPECT_EQ(Printed("Epson  3.PRN"), "\r3");
  EXPECT_EQ(Printed("Epson  4.PRN"), "\r4");
  EXPECT_EQ(Printer.PrintedFile(), "Epson  4.PRN");
  Printer.PrintOptionsAccepted();
  PrintToFile(Printer, s, "again");
  EXPECT_EQ(Printed("Epson  1.PRN"), "\ragain");
  // The counter wraps from 255 to 0.
  s.PrinterType = 0;
  for (int n = 2; n <= 256; ++n) PrintToFile(Printer, s, std::to_string(n % 256));
  EXPECT_EQ(Printed("HP Las255.PRN"), "\r255");
  EXPECT_EQ(Printed("HP Las 0.PRN"), "\r0");
  EXPECT_EQ(TPrinter::PrintFileName(PrinterTypes[1], 0), "HP Des 0.PRN");
}

// A cancelled dump keeps the half page and the file number: the next printout's file takes it.
TEST_F(PrintTest, ACancelledDumpKeepsTheSheetAndTheFileNumber) {
  TPrinterSettings s;
  s.Port = 2;
  ASSERT_TRUE(Printer.OpenPrinter(PrinterPortOf(s.Port), true, s));
  Printer.PageSetup(true, s);
  Printer.CancelPrintout();
  EXPECT_TRUE(Printer.PrintedFile().empty());
  EXPECT_TRUE(Printer.FreshSheet());
  PrintToFile(Printer, s, "x");
  EXPECT_EQ(Printer.PrintedFile(), "HP Las 1.PRN");
  EXPECT_EQ(Printed("HP Las 1.PRN"), "\rx");
}

// The *.PRN files are the layer's own names in the working directory: a link planted at one,
// dangling or not, is replaced by the printout, and what it points to is neither written nor
// made. A PDF never takes a name where anything is, a link included.
TEST_F(PrintTest, APrintFileReplacesALinkPlantedAtItsName) {
  std::filesystem::create_directory(Dir / "outside");
  std::ofstream(Dir / "outside" / "victim") << "keep";
  std::filesystem::create_symlink(Dir / "outside" / "victim", Dir / "PDF 1.PDF");
  std::filesystem::create_symlink(Dir / "outside" / "absent", Dir / "PDF 2.PDF");
  std::filesystem::create_symlink(Dir / "outside" / "absent", Dir / "HP Las 1.PRN");
  TPrinterSettings s;
  s.Port = 2;
  s.PrinterType = 4;
  PrintToFile(Printer, s, "pdf");
  EXPECT_EQ(Printer.PrintedFile(), "PDF 3.PDF");
  s.PrinterType = 0;
  PrintToFile(Printer, s, "laser");
  EXPECT_EQ(Printer.PrintedFile(), "HP Las 1.PRN");
  EXPECT_FALSE(std::filesystem::is_symlink(Dir / "HP Las 1.PRN"));
  EXPECT_EQ(Printed("HP Las 1.PRN"), "\rlaser");
  EXPECT_TRUE(std::filesystem::is_symlink(Dir / "PDF 1.PDF"));
  EXPECT_TRUE(std::filesystem::is_symlink(Dir / "PDF 2.PDF"));
  EXPECT_EQ(Printed("PDF 3.PDF").rfind("%PDF", 0), 0u);
  EXPECT_EQ(Printed("outside/victim"), "keep");
  EXPECT_FALSE(std::filesystem::exists(Dir / "outside" / "absent"));
}

// PDFs are kept from one run to the next: a new one takes the number after the highest PDF
// print file present, whatever the case of its name, and never replaces one, also when a file
// comes to its name while it is printed. The *.PRN counter is left to the *.PRN files.
TEST_F(PrintTest, PdfsAreNumberedAfterTheHighestPresent) {
  for (const char* name : {"PDF 1.PDF", "pdf 7.pdf", "PDF 3.PDF", "PDF 8.PDF.bak", "PDFx.PDF", "PDF99999999999.PDF"})
    std::ofstream(Dir / name) << "yesterday";
  TPrinterSettings s;
  s.Port = 2;
  s.PrinterType = 4;
  PrintToFile(Printer, s, "a");
  EXPECT_EQ(Printer.PrintedFile(), "PDF 8.PDF");
  Printer.PrintOptionsAccepted();
  TTestPrinterUi otherUi;
  TPrinter nextRun(otherUi);
  nextRun.PrinterInit();
  PrintToFile(nextRun, s, "b");
  EXPECT_EQ(nextRun.PrintedFile(), "PDF 9.PDF");
  PrintToFile(Printer, s, "c");
  PrintToFile(Printer, s, "d");
  EXPECT_EQ(Printer.PrintedFile(), "PDF11.PDF");
  EXPECT_EQ(Messages.back(), "\x03Printed to PDF11.PDF");
  for (const char* name : {"PDF 1.PDF", "pdf 7.pdf", "PDF 3.PDF"}) EXPECT_EQ(Printed(name), "yesterday") << name;
  s.PrinterType = 0;
  PrintToFile(Printer, s, "laser");
  EXPECT_EQ(Printer.PrintedFile(), "HP Las 1.PRN");

  // Another program takes the name while the PDF is made: its file stays, and the printout fails.
  Messages.clear();
  s.PrinterType = 4;
  ASSERT_TRUE(Printer.PrinterReady(s));
  Printer.PrintText("e");
  std::ofstream(Dir / "PDF12.PDF") << "theirs";
  EXPECT_FALSE(Printer.ClosePrinter(false, s));
  EXPECT_EQ(Printed("PDF12.PDF"), "theirs");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "\x03Not finished:\rPDF12.PDF: File exists");
  EXPECT_TRUE(Printer.PrintedFile().empty());
}

// Start-up deletes the print files that this layer names, and nothing else of the folder.
TEST_F(PrintTest, InitDeletesOnlyItsOwnPrintFiles) {
  const char* own[] = {"HP Las 1.PRN", "HP Des255.PRN", "Epson  0.PRN", "Epson 17.PRN"};
  const char* others[] = {"old.prn", "REPORT.PRN", "HP Las 1.prn", "HP Las  1.PRN", "HP Las1.PRN", "PDF 1.PDF",
                          "keep.txt"};
  for (const char* name : own) std::ofstream(Dir / name) << "x";
  for (const char* name : others) std::ofstream(Dir / name) << "x";
  TPrinterSettings s;
  s.Port = 2;
  s.PrinterType = 2;
  PrintToFile(Printer, s, "a");
  PrintToFile(Printer, s, "b");
  Printer.PrinterInit();
  for (const char* name : own) EXPECT_FALSE(std::filesystem::exists(Dir / name)) << name;
  for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(Dir / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(Dir / "Epson  2.PRN"));
  // The file counter starts again.
  PrintToFile(Printer, s, "c");
  EXPECT_EQ(Printed("Epson  1.PRN"), "\rc");
  EXPECT_EQ(TPrinter::PrinterNames(),
            (std::vector<std::string>{"HP Laser", "HP DeskJet Color", "Epson FX", "Epson LQ", "PDF"}));
}

TEST_F(PrintTest, PrinterNotReady) {
  TPrinterSettings s;
  // A missing device, and one that takes no data.
  for (const char* device : {"/dev/nereolog-no-printer", "/dev/full"}) {
    Messages.clear();
    UseLpt1(device);
    EXPECT_FALSE(Printer.PrinterReady(s)) << device;
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("\r\x03\x03No printer\r" + std::string(device), 0), 0u) << Messages[0];
  }
  EXPECT_TRUE(Printer.FreshSheet());
}

TEST_F(PrintTest, ACommandThatStopsReadingAbandonsATextPrintout) {
  UseLpt1("|head -c 1");
  TPrinterSettings s;
  ASSERT_TRUE(Printer.PrinterReady(s));
  usleep(100000);  // the command has ended
  std::string lines(100000, 'x');
  EXPECT_FALSE(Printer.PrintText(lines));
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_FALSE(Printer.PrintText("more"));
  EXPECT_FALSE(Printer.ClosePrinter(false, s));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "\r\x03\x03No printer\rhead: write: Broken pipe");
}

}  // namespace
