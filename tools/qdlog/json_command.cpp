// qdlog json and qdlog import-json: a logbook as JSON text and back.
#include <iostream>
#include <optional>

#include "logbook/logbook.h"
#include "platform/rtl/readfile.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/logbook_json.h"

namespace {

// Nothing reaches standard output until the whole logbook has loaded, so a file that cannot be
// read leaves the output empty. LoadLogbookOrComplain has then already printed the reason, which
// is why only the exit code 1 is left to give.
int RunJson(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("json");
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(args[0]);
  if (!logbook) return 1;
  WriteLogbookJson(std::cout, *logbook);
  std::cout << "\n";
  return 0;
}

int RunImportJson(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool allowDamaged = false;
  for (const std::string& a : args) {
    // Options may stand before, between or after the two file names. An unknown word that starts
    // with "--" is a usage error and is not taken for a file name.
    if (a == "--allow-damaged") allowDamaged = true;
    else if (a.starts_with("--")) return UsageError("import-json");
    else files.push_back(a);
  }
  if (files.size() != 2) return UsageError("import-json");
  // Tested before the JSON text is opened, because the save at the end replaces the output file:
  // the text would be lost if both names meant the same file.
  if (OutputReplacesInput(files[1], {files[0]})) return 1;
  TFileIn in(files[0]);
  if (!in) return Fail(files[0] + ": " + in.Error);
  std::string error;
  std::unique_ptr<TLogbook> logbook = ReadLogbookJson(in, error);
  // FirstUnsoundDive runs only on a logbook that was read; a null one gives nullopt here and falls
  // through to the test below, which reports the reader's reason. Index counts from 0, so Index 4
  // is reported as dive 5, as the reader's own messages count.
  if (std::optional<TUnsoundDive> unsound = logbook && !allowDamaged ? FirstUnsoundDive(*logbook) : std::nullopt)
    return Fail(files[0] + ": dive " + std::to_string(unsound->Index + 1) + " " + unsound->Reason +
                "; a logbook keeps its dives in order (--allow-damaged writes it all the same)");
  if (!logbook) return Fail(files[0] + ": " + error);
  // Not in the middle of another program's change of the file it replaces.
  TUpdateLock lock;
  if (!LockForUpdate(lock, files[1])) return 1;
  TResult<> saved = WriteLogbookFile(files[1], *logbook);
  if (!saved) return Fail(saved.Error());
  return 0;
}

TCommandRegistrar JsonRegistrar({"json", "FILE.LOG", "the whole logbook as JSON, every field of every dive",
                                 &RunJson});
TCommandRegistrar ImportRegistrar({"import-json", "FILE.json OUT.LOG [--allow-damaged]",
                                   "writes the logbook that a 'qdlog json' text describes; one that 'qdlog check' "
                                   "would call damaged only with --allow-damaged (to test programs on damaged files)",
                                   &RunImportJson});

}  // namespace
