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

#include <cstdio>

#include "language/daynum.h"
#include "language/formatsettings.h"
#include "language/langstrings.h"
#include "logbook/logbook.h"
#include "print/printer.h"
#include "print/printertypes.h"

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

// What a printer makes of a text printout: its sheets (each ended by a form feed) and on each the
// runs of characters between line ends and moves, in code page 437. Error tells the first byte
// that is neither a character nor a command the printouts send: a byte of a text that would
// have acted as a command.
struct TReadPrintout {
  std::vector<std::vector<std::string>> Sheets;
  std::string Error;
};

inline TReadPrintout ReadPrintout(const TPrinterType& type, const std::string& bytes) {
  TReadPrintout out;
  std::vector<std::string> sheet;
  std::string run;
  auto endRun = [&] {
    if (!run.empty()) sheet.push_back(run);
    run.clear();
  };
  size_t i = 0;
  auto fail = [&](const std::string& what) { out.Error = what + " at byte " + std::to_string(i); };
  auto next = [&]() -> int { return i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[++i]) : -1; };
  // n bytes printed as characters, after the command that says so.
  auto characters = [&](size_t n) {
    if (i + n >= bytes.size()) return fail("character data past the end");
    run += bytes.substr(i + 1, n);
    i += n;
  };
  // The FX's reset makes 0x80..0x9F printable (ESC "6"); PC-8 has them all.
  bool upperPrintable = type.IsPcl() || type.ResetSeq.find("\x1b" "6") != std::string::npos;
  for (; i < bytes.size() && out.Error.empty(); ++i) {
    auto c = static_cast<uint8_t>(bytes[i]);
    if (c == '\r' || c == '\n' || (c == 0x0B && !type.IsPcl())) {
      endRun();
    } else if (c == '\f') {
      endRun();
      out.Sheets.push_back(sheet);
      sheet.clear();
    } else if (c == 0x1B && type.IsPcl()) {
      // ESC and a character, or a parameterised command: ESC, the character, its group, values
      // each closed by a parameter character (lower case goes on, upper case ends the command).
      int first = next();
      if (first == 'E' || first == '=') {
        endRun();
        continue;
      }
      if (first < 0x21 || first > 0x2F) {
        fail("unknown command ESC " + std::to_string(first));
        continue;
      }
      int group = i + 1 < bytes.size() && bytes[i + 1] >= 0x60 ? next() : 0;
      for (bool more = true; more && out.Error.empty();) {
        std::string value;
        while (i + 1 < bytes.size() && ((bytes[i + 1] >= '0' && bytes[i + 1] <= '9') || bytes[i + 1] == '-'))
          value += static_cast<char>(next());
        int end = next();
        more = end >= 0x60 && end <= 0x7E;
        std::string command = {static_cast<char>(first), static_cast<char>(group), static_cast<char>(end & ~0x20)};
        static const char* const known[] = {"&lA", "&lD", "&lE", "&lF", "&aL", "&aR", "&kW", "(sH", "(sV", "(sT", "&pX"};
        bool isKnown = command == std::string("(") + '\0' + "U" && value == "10";
        for (const char* k : known) isKnown = isKnown || command == k;
        if (end < 0 || !isKnown) fail("unknown command ESC " + command.substr(0, 2) + value + command.substr(2));
        else if (command == "&aR") endRun();
        else if (command == "&pX") characters(std::stoul(value));
      }
    } else if (c == 0x1B) {
      int command = next();
      if (command >= 0 && std::string("@6O2").find(static_cast<char>(command)) != std::string::npos) continue;
      if (command >= 0 && std::string("Rl3").find(static_cast<char>(command)) != std::string::npos) {
        next();
      } else if (command == 'B') {
        while (next() > 0) {
        }
      } else if (command == '(' && next() == '^' && i + 2 < bytes.size()) {
        size_t n = static_cast<size_t>(next());
        n += 256u * static_cast<size_t>(next());
        characters(n);
      } else {
        fail("unknown command ESC " + std::to_string(command));
      }
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F && !upperPrintable)) {
      fail("control byte " + std::to_string(c));
    } else {
      run += static_cast<char>(c);
    }
  }
  endRun();
  if (!sheet.empty()) out.Sheets.push_back(sheet);
  return out;
}

// What a printer of the type prints for a text: 0 as a blank, and on the Epson FX, which cannot
// print them, the control characters as "?".
inline std::string AsPrinted(const TPrinterType& type, std::string text) {
  for (char& c : text) {
    auto u = static_cast<uint8_t>(c);
    if (u == 0) c = ' ';
    else if (type.Kind == pkEpsonFx && (u < 0x20 || u == 0x7F)) c = '?';
  }
  return text;
}

// The non-empty lines of a text, each with its runs of blanks made one and trimmed: what two
// renderings of one printout share (pdftotext keeps no column, and reads a no-break space, code
// page 437's 0xFF, as a blank).
inline std::vector<std::string> TextLines(std::string text) {
  for (size_t p; (p = text.find("\xC2\xA0")) != std::string::npos;) text.replace(p, 2, " ");
  std::vector<std::string> lines;
  std::string line;
  auto end = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      end();
    } else if (c == ' ' || c == '\f' || c == '\r') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  end();
  return lines;
}

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}
