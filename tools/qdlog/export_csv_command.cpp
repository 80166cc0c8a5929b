// qdlog export-csv: the logbook, or some of its dives, as CSV for spreadsheets.
#include "export/csv.h"
#include "language/units.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/export_run.h"

namespace {

// Only turns the flags into a TExportContext; RunExport does the loading, the choice of dives and
// the writing, and calls ExportCsv with a sink for the bytes.
int RunExportCsv(const std::vector<std::string>& args) {
  TExportCommandLine line;
  if (!ParseExportCommandLine(args, {"--samples", "--model", "--imperial", "--metric", "--excel"}, line))
    return UsageError("export-csv");
  TExportContext context;
  context.Samples = line.Has("--samples");
  context.Model = line.Has("--model");
  // With both unit flags given, --metric wins, in whatever order they stand.
  context.Imperial = line.Has("--imperial") && !line.Has("--metric");
  context.DecimalComma = line.Has("--excel");
  return RunExport(line, context, &ExportCsv);
}

// Being a static object, it registers the command while the program starts, before main looks for
// it.
TCommandRegistrar Registrar({"export-csv", "FILE.LOG [N...] [--samples] [--model] [--imperial] [--excel] [-o OUT.csv]",
                             "the dives (all, or those numbered N) as CSV, a row per dive; with --samples a row per "
                             "profile sample; with --model the computer's decompression model adds its values; with "
                             "--excel semicolons and decimal commas for spreadsheets in German, French, Italian or "
                             "Spanish",
                             &RunExportCsv});

}  // namespace
