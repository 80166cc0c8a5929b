// A temporary working directory with LPT1 on a file, a printer whose messages are collected
// (and whose Esc key is what the test says), and small logbooks, for the tests of the printer layer
// and the printouts.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "language/daynum.h"
#include "language/formatsettings.h"
#include "language/langstrings.h"
#include "logbook/logbook.h"
#include "print/printer.h"

class TTestPrinterUi : public TPrinterUi {
 public:
  void Message(const std::string& text, TPrinterMessage) override { Messages.push_back(text); }
  bool EscPressed() override { return Esc ? Esc() : false; }
  std::vector<std::string> Messages;
  std::function<bool()> Esc;
};

class PrintTest : public testing::Test {
 protected:
  void SetUp() override {
    Old = std::filesystem::current_path();
    Dir = std::filesystem::temp_directory_path() /
          ("print_test_" + std::to_string(::getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
    UseLpt1((Dir / "lpt1.out").string());
    SetLanguageStrings({{53, "Nereolog dive log"}, {110, "HEADINGS"}, {131, "Printing"}, {134, "Dive "},
                        {194, "\x03No printer"}, {197, "dd/mm/yyyy"}, {198, "\x03No such range"},
                        {199, "dd/mm/yy"}, {260, "Not finished:"}, {261, "Printed to "}});
  }
  void TearDown() override {
    std::filesystem::current_path(Old);
    std::filesystem::remove_all(Dir);
    unsetenv("NEREOLOG_LPT1");
  }
  static void UseLpt1(const std::string& value) { setenv("NEREOLOG_LPT1", value.c_str(), 1); }
  std::string Printed(const std::string& name = "lpt1.out") const {
    std::ifstream in(Dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path Dir, Old;
  TTestPrinterUi Ui;
  TPrinter Printer{Ui};
  std::vector<std::string>& Messages = Ui.Messages;
  TFormatSettings Format;  // metric
};

// Dives numbered first.. on consecutive days, alike but for their numbers.
inline std::unique_ptr<TLogbook> NumberedLogbook(int count, int first = 1) {
  auto logbook = std::make_unique<TLogbook>();
  for (int i = 0; i < count; ++i) {
    auto dive = std::make_unique<TDive>();
    dive->Date = DayNumber(1, 5, 1996) + i;
    dive->StartTime = 9 * 60 + 5;
    dive->MaxDepth = 3000;
    dive->DiveTime = 45;
    dive->Text1 = "Blue Hole of Dahab";  // longer than its column
    dive->Text2 = "Ann";
    dive->DiveNumber = static_cast<int16_t>(first + i);
    logbook->Insert(std::move(dive));
  }
  return logbook;
}

// A dive of a depth (cm) and a time (minutes), for counting.
inline std::unique_ptr<TDive> DepthDive(int16_t depth, int16_t time = 40) {
  auto d = std::make_unique<TDive>();
  d->MaxDepth = depth;
  d->DiveTime = time;
  return d;
}

// Adds a dive after the others (a day apart, so the logbook keeps them all).
inline void AddNextDay(TLogbook& logbook, std::unique_ptr<TDive> dive) {
  dive->Date = logbook.Count();
  logbook.Insert(std::move(dive));
}

inline std::string Esc(const std::string& s) { return "\x1b" + s; }

inline size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}
