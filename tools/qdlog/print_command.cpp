// qdlog print: the printouts of qd (the logbook list, dive pages, the statistics page) without
// its screens, in the language of the printer type chosen, to a file or standard output. The
// bytes are those qd sends for the same printout and settings, from the same builders.
#include <cstdlib>
#include <iostream>

#include "language/units.h"
#include "logbook/divedef.h"
#include "platform/rtl/cp437.h"
#include "print/logprint.h"
#include "print/ui/statdialog.h"
#include "qd/language.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/qdlanguage.h"

namespace {

// Messages of the printer on standard error; nothing waits for a key.
class TStderrPrinterUi : public TPrinterUi {
 public:
  // Flattens a printer message to one line of standard error: \x03 is dropped and \r becomes a
  // space, so "\x03Out of\rpaper" comes out as "Out of paper".
  void Message(const std::string& text, TPrinterMessage) override {
    std::string line;
    for (char c : text) {
      if (c == '\x03') continue;
      // A break at the very start, or after a space already there, adds nothing, so the joined
      // line gets no doubled blank from it.
      if (c == '\r') {
        if (!line.empty() && line.back() != ' ') line += ' ';
        continue;
      }
      line += c;
    }
    // With nothing but blanks there is no start position, and substr would throw on npos, so such
    // a line goes to Fail unchanged.
    size_t start = line.find_first_not_of(' ');
    Fail(start == std::string::npos ? line : Cp437ToUtf8(line.substr(start)));
  }
  bool EscPressed() override { return false; }
};

enum class TPrintout { None, List, Dive, Statistics };

struct TPrintOptions {
  // None doubles as "not chosen yet": ParseArgs takes a printout option only while it stands, and
  // refuses the command if it still stands at the end.
  TPrintout Printout = TPrintout::None;
  // -1 means not given. It cannot clash with a given number, since ParseArgs accepts only 0 to
  // 65535 for these three.
  long From = -1, To = -1, Dive = -1;
  TPrinterSettings Settings;
  // Kept apart from Settings, whose PrinterType holds a number either way and so cannot tell
  // whether --type was given.
  bool HaveType = false;
  unsigned Language = 0;
  std::string LogPath, Output;
  TFormatSettings Format;  // the units of --imperial, the names of the language
};

// Takes a number only if strtol consumes the whole text, so "12x" fails, and at most six
// characters keep it far from overflow. The value may be overwritten even on refusal; callers must
// use it only after true.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 6) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() + text.size() && value >= low && value <= high;
}

bool ParseArgs(const std::vector<std::string>& args, TPrintOptions& o) {
  // The position in this table is the number stored in PrinterType, so the order matters:
  // "epson-fx" gives 2.
  static const char* const types[] = {"hp-laser", "hp-deskjet", "epson-fx", "epson-lq", "pdf"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool more = i + 1 < args.size();
    long n = 0;
    if (a == "--list" && o.Printout == TPrintout::None) {
      o.Printout = TPrintout::List;
    } else if (a == "--statistics" && o.Printout == TPrintout::None) {
      o.Printout = TPrintout::Statistics;
    } else if (a == "--dive" && more && o.Printout == TPrintout::None && ParseNumber(args[++i], 0, 65535, n)) {
      o.Printout = TPrintout::Dive;
      o.Dive = n;
    } else if (a == "--from" && more && ParseNumber(args[++i], 0, 65535, n)) {
      o.From = n;
    } else if (a == "--to" && more && ParseNumber(args[++i], 0, 65535, n)) {
      o.To = n;
    } else if (a == "--type" && more) {
      const std::string& t = args[++i];
      // Cleared for each --type, so that an unknown name after a valid one is refused instead of
      // keeping the earlier choice.
      o.HaveType = false;
      for (uint16_t k = 0; k < 5; ++k)
        if (t == types[k]) o.Settings.PrinterType = k, o.HaveType = true;
      if (!o.HaveType) return false;
    } else if (a == "--paper" && more) {
      const std::string& p = args[++i];
      if (p != "a4" && p != "letter") return false;
      o.Settings.PaperFormat = p == "a4" ? 0 : 1;
    } else if (a == "--voffset" && more && ParseNumber(args[++i], -30, 30, n)) {
      o.Settings.VerticalOffset = static_cast<int16_t>(n);
    } else if (a == "--hoffset" && more && ParseNumber(args[++i], -30, 30, n)) {
      o.Settings.HorizontalOffset = static_cast<int16_t>(n);
    } else if (a == "--imperial") {
      o.Format.Units = usImperial;
    } else if (a == "--language" && more && LanguageOfOption(args[i + 1]) >= 0) {
      // The condition only looks at the next argument; i moves on here, once the language is known
      // to be valid.
      o.Language = static_cast<unsigned>(LanguageOfOption(args[++i]));
    } else if (a == "-o" && more) {
      // The value is consumed here, so the "-" of standard output never reaches the test below
      // that refuses a leading dash.
      o.Output = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else if (o.LogPath.empty()) {
      o.LogPath = a;
    } else {
      return false;
    }
  }
  // Only the list takes --from and --to; with a dive or the statistics either one makes the
  // command a usage error.
  bool rangeOk = o.Printout == TPrintout::List || (o.From < 0 && o.To < 0);
  return o.Printout != TPrintout::None && o.HaveType && !o.LogPath.empty() && !o.Output.empty() && rangeOk;
}

int RunPrint(const std::vector<std::string>& args) {
  TPrintOptions o;
  if (!ParseArgs(args, o)) return UsageError("print");
  // Checked before anything is opened for writing, so that the printout cannot overwrite the
  // logbook it is made from.
  if (OutputReplacesInput(o.Output, {o.LogPath})) return 1;
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(o.LogPath);
  if (!logbook) return 1;
  if (!LoadQdLanguage(o.Language, o.Format)) return 1;

  TStderrPrinterUi ui;
  TPrinter printer(ui);
  printer.OutputPath = o.Output;
  const std::string& name = o.LogPath;
  // Handled before the test for an empty logbook, which therefore stops only lists and dive pages.
  if (o.Printout == TPrintout::Statistics) {
    std::unique_ptr<TStatDialog> stat = FillStatistics(Language().Get<TDialog>("Stat"), o.Format, logbook.get(),
                                                       printer, o.Settings, name);
    if (!stat) return Fail("the language file has no statistics dialog");
    return PrintStatistics(printer, *stat, o.Settings, name) ? 0 : 1;
  }
  if (logbook->Count() == 0) return Fail(o.LogPath + ": the logbook holds no dive");
  // The list is of every dive in list order, from the dive of --from and up to that of --to
  // where given (dive numbers need not ascend).
  int count = logbook->Count();
  // A single dive is a range whose two ends are the same number, so the lookups and checks below
  // serve both printouts.
  long from = o.Printout == TPrintout::Dive ? o.Dive : o.From, to = o.Printout == TPrintout::Dive ? o.Dive : o.To;
  // From here on the range is one of list positions, not numbers. With dives 900, 16, 15 in the
  // list, --from 900 --to 16 gives positions 0 and 1.
  int first = from >= 0 ? FirstDiveNumbered(*logbook, static_cast<uint16_t>(from)) : 0;
  int last = to >= 0 ? FirstDiveNumbered(*logbook, static_cast<uint16_t>(to)) : count - 1;
  // For the message: the number as given, or that of the dive at the end of the list where the
  // option was left out.
  auto number = [&](long given, int k) { return given >= 0 ? given : static_cast<uint16_t>(logbook->At(k)->DiveNumber); };
  // A number not found gives a negative position. An end that is missing or stands before the
  // start in the list fails the second test.
  if (first < 0 || last < first)
    return Fail("no dives " + std::to_string(number(from, 0)) + " to " + std::to_string(number(to, count - 1)) +
                " in " + o.LogPath);
  if (!printer.PrinterReady(o.Settings)) return 1;
  if (o.Printout == TPrintout::List)
    return PrintListRange(printer, o.Format, *logbook, o.Settings, name, first, last) ? 0 : 1;
  // The choice lists are fetched when a page asks for them, in the units of o.Format; the lambda
  // refers to o, so fields must not outlive this call.
  TDivePageFields fields{Language().DefPointers,
                         [&o](int listNo) { return Language().ChoiceList(listNo, o.Format.Units); }};
  return PrintDiveRange(printer, o.Format, *logbook, fields, o.Settings, name, first, last) ? 0 : 1;
}

TCommandRegistrar Registrar(
    {"print",
     "FILE.LOG --list [--from N --to M] | --dive N | --statistics "
     "--type hp-laser|hp-deskjet|epson-fx|epson-lq|pdf [--paper a4|letter] [--voffset N --hoffset N] "
     "[--imperial] [--language e|f|d|i|s] -o OUT|-",
     "a printout of qd (the logbook list, dive pages or the statistics page) as its printer gets it, to OUT or "
     "standard output (-)",
     &RunPrint});

}  // namespace
