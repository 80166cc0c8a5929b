// qdlog: the logbook files on the command line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "language/ui/languagefile.h"
#include "logbook/divedef.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"
#include "platform/rtl/updatelock.h"
#include "platform/tv/register.h"
#include "profile/shippedtables.h"
#include "profile/tablefile.h"
#include "tools/qdlog/command.h"

namespace {

// The list lives inside the function because registrars in several source files add to it while
// static objects are constructed, in an order the language does not fix between files. Being built
// on first use, it exists for whichever registrar comes first.
std::vector<TQdlogCommand>& Registry() {
  static std::vector<TQdlogCommand> commands;
  return commands;
}

void PrintHelp() {
  std::cout << "qdlog - the dive logbook files (*.LOG) on the command line\n\nusage:\n";
  // Sorts a copy, so that the help has a steady order whatever the order of registration was, and
  // the registry itself stays as it is.
  std::vector<TQdlogCommand> sorted = Registry();
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  for (const auto& c : sorted) {
    std::cout << "  qdlog " << c.Name << " " << c.Usage << "\n      " << c.Summary << "\n";
  }
  std::cout << "  qdlog --help\n      this text\n";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

TCommandRegistrar::TCommandRegistrar(TQdlogCommand command) { Registry().push_back(std::move(command)); }

const std::vector<TQdlogCommand>& QdlogCommands() { return Registry(); }

// Returns 1, the exit code of a failed command, so that a caller can report and leave with "return
// Fail(...)".
int Fail(const std::string& message) {
  std::cerr << "qdlog: " << message << "\n";
  return 1;
}

// Returns 2, which separates wrong arguments from a failure while working. The name must be the
// registered one, otherwise no usage line is printed.
int UsageError(const std::string& commandName) {
  for (const auto& c : Registry())
    if (c.Name == commandName) std::cerr << "usage: qdlog " << c.Name << " " << c.Usage << "\n";
  return 2;
}

// A null result means that the reason is already on standard error; callers add no message of
// their own.
std::unique_ptr<TLogbook> LoadLogbookOrComplain(const std::string& path) {
  TResult<std::unique_ptr<TLogbook>> read = ReadLogbookFile(path);
  if (!read) {
    Fail(path + ": " + read.Error());
    return nullptr;
  }
  return std::move(read).Value();
}

namespace {
// The tables are used all the same: someone may try other tables on purpose.
void WarnOfChangedTables(const std::string& directory) {
  std::vector<std::string> changed = ChangedTableFiles(directory);
  // The names are turned into paths, so the warning tells which directory's tables are meant.
  for (std::string& name : changed) name = TablePath(directory, name.c_str());
  if (!changed.empty())
    std::cerr << "qdlog: warning: " << Joined(changed)
              << (changed.size() == 1 ? " is not the table file" : " are not the table files")
              << " that qdlog ships: the model's values are not the dive computer's\n";
}
}  // namespace

// Looks in the current directory first and then beside the program, and takes a directory only if
// no table file is missing there; files from the two are not combined. "directory" is set on
// success only.
bool FindModelTables(std::string& directory) {
  std::vector<std::string> here = MissingTableFiles("");
  if (here.empty()) {
    directory = "";
    WarnOfChangedTables(directory);
    return true;
  }
  std::error_code error;
  // On Linux this link leads to the running executable, however it was started. With the
  // error_code form a failure does not throw; the second place is then skipped and left out of the
  // message.
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  std::vector<std::string> beside;
  if (!error) {
    beside = MissingTableFiles(program.parent_path().string());
    if (beside.empty()) {
      directory = program.parent_path().string();
      WarnOfChangedTables(directory);
      return true;
    }
  }
  std::string message = "the decompression model needs its table files; missing in the current directory: " +
                        Joined(here);
  if (!error) message += "; missing in " + program.parent_path().string() + ": " + Joined(beside);
  Fail(message);
  return false;
}

namespace {
TLanguageFile& ProgramTexts() {
  static TLanguageFile texts("QD");
  return texts;
}
}  // namespace

void LoadProgramTexts(const std::string& leftOut) {
  TLanguageFile& texts = ProgramTexts();
  // Once the resources are loaded, further calls return at once.
  if (texts.Resources) return;
  RegisterTvTypes();
  RegisterDiveDefTypes();
  // A failed load is a warning, not an end: the caller goes on, and leftOut is its own wording of
  // what the output will lack.
  if (TResult<> loaded = texts.Load(0); !loaded) std::cerr << "qdlog: " << loaded.Error() << "; " << leftOut << "\n";
}

std::vector<std::string> ProgramChoiceList(int list) {
  std::unique_ptr<TChoiceList> items = ProgramTexts().Get<TChoiceList>(ChoiceListKey(list, 0));
  // A list that is not found gives an empty vector, so callers must check the size before
  // indexing.
  return items ? items->Items : std::vector<std::string>();
}

// The lock object belongs to the caller, which must keep it in scope until its file is written.
bool LockForUpdate(TUpdateLock& lock, const std::string& path) {
  TResult<> locked =
      lock.Lock(path, -1, [&] { std::cerr << "qdlog: waiting for another program to finish writing " << path << "\n"; });
  if (!locked) Fail(locked.Error());
  return locked.Ok();
}

bool OutputReplacesInput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    // An output that is empty or "-" is never compared with the inputs.
    if (output.empty() || output == "-" || !SameFile(output, input)) continue;
    if (output == input) Fail(input + " is both the input and the output; name another file for the output");
    else Fail(output + " is " + input + " (the input) under another name; name another file for the output");
    return true;
  }
  return false;
}

namespace {

int RunQdlog(const std::vector<std::string>& args) {
  if (args.empty()) {
    PrintHelp();
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return 0;
  }
  for (const auto& c : Registry()) {
    if (c.Name == args[0]) {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      // "--help" anywhere among a command's arguments wins, so the command does not run, whatever
      // else was given.
      if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << "usage: qdlog " << c.Name << " " << c.Usage << "\n" << c.Summary << "\n";
        return 0;
      }
      return c.Run(rest);
    }
  }
  // A usage error, as a command's wrong arguments are: exit 2.
  Fail("unknown command '" + args[0] + "' (qdlog --help lists the commands)");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  KeepStandardOutputErrors();
  FailWritesPastFileSizeLimit();
  RegisterLogbookTypes();
  // The command runs while the argument is evaluated, so it has finished before
  // FinishStandardOutput gets its exit code. The program's own name is left out, which makes
  // args[0] the command.
  return FinishStandardOutput("qdlog", RunQdlog(std::vector<std::string>(argv + 1, argv + argc)));
}
