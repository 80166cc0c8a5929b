// qdlog export-uddf: the logbook, or some of its dives, as a UDDF 3.2.3 file.
#include "export/uddf.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/export_run.h"

namespace {

int RunExportUddf(const std::vector<std::string>& args) {
  TExportCommandLine line;
  if (!ParseExportCommandLine(args, {"--no-model"}, line)) return UsageError("export-uddf");
  TExportContext context;
  // The model is on unless refused. RunExport gives up with exit code 1 when the model's table
  // files are not found, so --no-model is also the way to export without them.
  context.Model = !line.Has("--no-model");
  // No dive numbers leave the context's index list empty, which stands for every dive.
  return RunExport(line, context, &ExportUddf);
}

TCommandRegistrar Registrar({"export-uddf", "FILE.LOG [N...] [-o OUT.uddf] [--no-model]",
                             "the dives (all, or those numbered N) as UDDF 3.2.3 for other dive-log programs, with "
                             "the computer's decompression model replayed over every profile; what a dive loses is "
                             "said on standard error",
                             &RunExportUddf});

}  // namespace
