// What qdlog's export commands share: their command line (the logbook, dive numbers, -o OUT and
// flags), the choice of dives, and writing the result safely or to standard output with the
// dives' losses on standard error.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "export/exportdive.h"

struct TExportCommandLine {
  std::string LogbookPath;
  std::vector<long> Numbers;  // dive numbers; none: every dive
  std::string Output;         // "" or "-": standard output
  std::set<std::string> Flags;
  bool Has(const std::string& flag) const { return Flags.count(flag) != 0; }
};

// FILE.LOG [N...] [-o OUT] and any of the allowed flags; false on a usage error.
bool ParseExportCommandLine(const std::vector<std::string>& args, const std::set<std::string>& allowed,
                            TExportCommandLine& line);

using TExportFunction = TExportResult (*)(const TLogbook&, const TExportContext&, const TExportSink&);

// Loads the logbook, picks the dives, runs the export and writes it; returns the exit code.
int RunExport(const TExportCommandLine& line, TExportContext context, TExportFunction exportFunction);
