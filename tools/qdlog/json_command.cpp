// qdlog json and qdlog import-json: a logbook as JSON text and back.
#include <fstream>
#include <iostream>

#include "logbook/logbook.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/logbook_json.h"

namespace {

int RunJson(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("json");
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(args[0]);
  if (!logbook) return 1;
  WriteLogbookJson(std::cout, *logbook);
  std::cout << "\n";
  std::cout.flush();
  if (!std::cout) return Fail("the JSON text could not be written");
  return 0;
}

int RunImportJson(const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageError("import-json");
  std::ifstream in(args[0], std::ios::binary);
  if (!in) return Fail(args[0] + ": cannot be opened");
  std::string error;
  std::unique_ptr<TLogbook> logbook = ReadLogbookJson(in, error);
  if (!logbook) return Fail(args[0] + ": " + error);
  std::string reason = WriteLogbookFile(args[1], *logbook);
  if (!reason.empty()) return Fail(reason);
  return 0;
}

TCommandRegistrar JsonRegistrar({"json", "FILE.LOG", "the whole logbook as JSON, every field of every dive",
                                 &RunJson});
TCommandRegistrar ImportRegistrar({"import-json", "FILE.json OUT.LOG",
                                   "writes the logbook that a 'qdlog json' text describes", &RunImportJson});

}  // namespace
