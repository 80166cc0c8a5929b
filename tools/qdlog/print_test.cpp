// qdlog print writes the bytes that qd's printouts write to a print file, on every printer type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "language/units.h"
#include "print/logprint.h"
#include "print/ui/statdialog.h"
#include "qd/language.h"
#include "tools/qdlog/testing.h"

namespace fs = std::filesystem;

namespace {

// Keeps the messages instead of showing them, so that Qd can compare them with the exact text
// expected.
class TQuietUi : public TPrinterUi {
 public:
  void Message(const std::string& text, TPrinterMessage) override { Messages.push_back(text); }
  bool EscPressed() override { return false; }
  std::vector<std::string> Messages;
};

std::string Read(const fs::path& path) { return ReadWholeFile(path); }

class QdlogPrint : public TQdlogTest {
 protected:
  QdlogPrint() : TQdlogTest("qdlog_print_test") {}
  void SetUp() override {
    TQdlogTest::SetUp();
    // The tests use the dives at positions 0 and 1. A fatal failure here keeps the test body from
    // running.
    ASSERT_GE(Logbook->Count(), 2);
  }
  // Runs the built program through the shell on SAMPLE.LOG in the current directory and returns
  // the bytes it wrote. A nonzero exit is recorded as a failure with the command line, and the
  // test goes on.
  std::string Qdlog(const std::string& args) {
    std::string command = std::string(QDLOG) + " print SAMPLE.LOG " + args + " -o qdlog.out";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Read("qdlog.out");
  }
  // What qd writes to its print file for the printout.
  std::string Qd(const std::function<void(TPrinter&, const TPrinterSettings&)>& print, const TPrinterSettings& s) {
    TQuietUi ui;
    TPrinter printer(ui);
    print(printer, s);
    std::string name = TPrinter::PrintFileName(PrinterTypeOf(s.PrinterType), 1);
    // Exactly one message is expected, so a warning or an error from the printer fails the
    // comparison too.
    EXPECT_EQ(ui.Messages, std::vector<std::string>{"\x03Printed to " + name});
    std::string bytes = Read(name);
    // Removed so that the next printout of the same type finds the name with number 1 free again.
    fs::remove(name);
    return bytes;
  }
};

TEST_F(QdlogPrint, EqualsQdsPrintFileOnEveryType) {
  // The order must be that of the printer type numbers, since the loop uses one index for both the
  // option text and PrinterType.
  const char* types[] = {"hp-laser", "hp-deskjet", "epson-fx", "epson-lq", "pdf"};
  // Stands in for the range dialog: writes the two numbers into the record as 16-bit words, low
  // byte first, and accepts. 900, which is 0x0384, becomes the bytes 84 03. The inner lambda
  // copies both numbers, so it stays valid after range returns.
  auto range = [](uint16_t from, uint16_t to) {
    return [=](void* record) {
      auto* r = static_cast<uint8_t*>(record);
      r[0] = static_cast<uint8_t>(from), r[1] = static_cast<uint8_t>(from >> 8);
      r[2] = static_cast<uint8_t>(to), r[3] = static_cast<uint8_t>(to >> 8);
      return true;
    };
  };
  uint16_t first = static_cast<uint16_t>(Logbook->At(0)->DiveNumber);
  uint16_t second = static_cast<uint16_t>(Logbook->At(1)->DiveNumber);
  for (uint16_t type = 0; type < 5; ++type) {
    TPrinterSettings s;
    s.PrinterType = type;
    s.Port = 2;
    s.PaperFormat = type % 2;
    // Runs from -2 to 2 over the five types, so negative, zero and positive offsets all occur.
    s.VerticalOffset = static_cast<int16_t>(type - 2);
    s.HorizontalOffset = 3;
    // Paper is named only for types 1 and 3; the others leave --paper out and so also check that
    // the command's default is format 0.
    std::string options = std::string("--type ") + types[type] + (type % 2 ? " --paper letter" : "") +
                          " --voffset " + std::to_string(type - 2) + " --hoffset 3";
    TFormatSettings format(type == 3 ? usImperial : usMetric);
    // The command fills its format from the language as well; without the same date names here the
    // bytes could differ.
    Language().DateNamesInto(format);
    if (type == 3) options += " --imperial";
    std::string list = Qd([&](TPrinter& p, const TPrinterSettings& ps) {
      PrintLogbookList(p, format, *Logbook, ps, "SAMPLE.LOG", range(first, second));
    }, s);
    EXPECT_EQ(Qdlog("--list --from " + std::to_string(first) + " --to " + std::to_string(second) + " " + options),
              list)
        << types[type];
    TDivePageFields fields{Language().DefPointers,
                           [&format](int n) { return Language().ChoiceList(n, format.Units); }};
    // Position 1 and the range from second to second both name the second dive, which --dive must
    // print alone.
    std::string dive = Qd([&](TPrinter& p, const TPrinterSettings& ps) {
      PrintDivePages(p, format, *Logbook, 1, fields, ps, "SAMPLE.LOG", range(second, second));
    }, s);
    EXPECT_EQ(Qdlog("--dive " + std::to_string(second) + " " + options), dive) << types[type];
    std::string stat = Qd([&](TPrinter& p, const TPrinterSettings& ps) {
      auto dialog = FillStatistics(Language().Get<TDialog>("Stat"), format, Logbook.get(), p, ps, "SAMPLE.LOG");
      // A failure leaves only this lambda, before the null dialog is used; Qd then carries on with
      // its own checks.
      ASSERT_TRUE(dialog);
      PrintStatistics(p, *dialog, ps, "SAMPLE.LOG");
    }, s);
    EXPECT_EQ(Qdlog("--statistics " + options), stat) << types[type];
    // Two printouts that are both empty would be equal, so the size is checked as well.
    EXPECT_GT(stat.size(), 500u);
  }
}

// The default list is every dive in list order, also when the first dive's number is higher
// than the last's (as qd prints it when its range dialog's defaults are kept).
TEST_F(QdlogPrint, ListsEveryDiveInListOrderWhateverTheirNumbers) {
  int count = Logbook->Count();
  // The first dive gets 900 and the rest descend: with five dives the numbers are 900, 16, 15, 14,
  // 13.
  for (int k = 0; k < count; ++k) Logbook->At(k)->DiveNumber = static_cast<int16_t>(k == 0 ? 900 : 12 + count - k);
  // The command reads the file, so the new numbers must be on disk before it runs.
  ASSERT_TRUE(WriteLogbookFile("SAMPLE.LOG", *Logbook));
  TPrinterSettings s;
  s.PrinterType = 2;
  s.Port = 2;
  TFormatSettings format;
  Language().DateNamesInto(format);
  std::string list = Qd([&](TPrinter& p, const TPrinterSettings& ps) {
    // Accepts the record untouched, which keeps the range it was offered.
    PrintLogbookList(p, format, *Logbook, ps, "SAMPLE.LOG", [](void*) { return true; });
  }, s);
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    // Each search starts where the previous row was found, so a row printed out of list order is
    // not found.
    at = list.find(LogbookListRow(format, *Logbook->At(k)), at);
    ASSERT_NE(at, std::string::npos) << "dive " << k;
  }
  EXPECT_EQ(Qdlog("--list --type epson-fx"), list);
  // The end number is that of position 1 (16 with five dives), so the range runs from a higher
  // number to a lower one and must hold the first two dives only.
  std::string two = Qdlog("--list --from 900 --to " + std::to_string(12 + count - 1) + " --type epson-fx");
  EXPECT_NE(two.find(LogbookListRow(format, *Logbook->At(1))), std::string::npos);
  EXPECT_EQ(two.find(LogbookListRow(format, *Logbook->At(2))), std::string::npos);
}

TEST_F(QdlogPrint, RefusesWhatItCannotPrint) {
  // In turn: an unknown type, a dive number the logbook lacks, no -o, a range with the statistics,
  // and an output directory that does not exist.
  for (const char* args : {"--list --type pcl -o x", "--dive 9999 --type pdf -o x", "--list --type pdf",
                           "--statistics --from 1 --type pdf -o x", "--list --type pdf -o /nonexistent/dir/x.pdf"}) {
    std::string command = std::string(QDLOG) + " print SAMPLE.LOG " + args + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << args;
  }
  // None of the refused commands that named x may leave it behind, not even empty.
  EXPECT_FALSE(fs::exists("x"));
}

}  // namespace
