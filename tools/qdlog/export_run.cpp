/*
 * Carries an export command from its arguments to its exit code. The parser sorts the arguments
 * into logbook path, dive numbers, output and flags; the run then loads the logbook, turns dive
 * numbers into indices, fills the rest of the context and calls the given export function with a
 * sink. The sink hides from the exporter whether bytes go to standard output or to a file that is
 * replaced only on success. Errors from either way meet in one result, which decides the exit
 * code.
 */
#include "tools/qdlog/export_run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "language/daynum.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "platform/rtl/standardfiles.h"
#include "tools/qdlog/command.h"

bool ParseExportCommandLine(const std::vector<std::string>& args, const std::set<std::string>& allowed,
                            TExportCommandLine& line) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "-o") {
      if (k + 1 == args.size() || !line.Output.empty()) return false;
      line.Output = args[++k];
    } else if (a.size() > 1 && a[0] == '-') {
      if (!allowed.count(a)) return false;
      line.Flags.insert(a);
    } else if (line.LogbookPath.empty()) {
      line.LogbookPath = a;
    } else {
      if (a.size() > 6 || a.find_first_not_of("0123456789") != std::string::npos) return false;
      line.Numbers.push_back(std::stol(a));
    }
  }
  return !line.LogbookPath.empty();
}

int RunExport(const TExportCommandLine& line, TExportContext context, TExportFunction exportFunction) {
  if (OutputReplacesInput(line.Output, {line.LogbookPath})) return 1;
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(line.LogbookPath);
  if (!logbook) return 1;
  for (long number : line.Numbers) {
    bool found = false;
    // The search goes on after a match, because several dives may bear the same number; all of
    // them are exported.
    for (int i = 0; i < logbook->Count(); ++i) {
      if (logbook->At(i)->DiveNumber == number) {
        context.Indices.push_back(i);
        found = true;
      }
    }
    if (!found) return Fail(line.LogbookPath + ": no dive number " + std::to_string(number));
  }
  // Dives come out in logbook order and once each, however they were asked for: indices 4, 2, 4
  // become 2, 4. An unknown number has already ended the run, so the list is empty only when no
  // number was given.
  std::sort(context.Indices.begin(), context.Indices.end());
  context.Indices.erase(std::unique(context.Indices.begin(), context.Indices.end()), context.Indices.end());
  if (context.Model && !FindModelTables(context.TableDirectory)) return 1;
  // Dive types, activities and the computer's status come as the logbook program names them.
  LoadProgramTexts("dive types and activities are left out, suits and currents are not named");
  for (int list = clAltitude; list <= clCurrent; ++list) context.ChoiceNames[list] = ProgramChoiceList(list);
  context.Date = Today();
  context.Time = SecondsNow();

  TExportResult result;
  bool toStandardOutput = line.Output.empty() || line.Output == "-";
  if (toStandardOutput) {
    result = exportFunction(*logbook, context, [](const char* data, size_t size) {
      return std::fwrite(data, 1, size, stdout) == size;
    });
    // fwrite may only have filled a buffer, so a failed write can first show at this flush.
    if (TResult<> flushed = FlushStandardOutput(); !flushed) result.Error = "standard output: " + flushed.Error();
  } else {
    // The old file stays until the new one is complete; a failed export leaves no half file.
    TResult<> saved = SaveFileSafely(line.Output, 1 << 16, [&](TStream& out) {
      result = exportFunction(*logbook, context, [&](const char* data, size_t size) {
        out.Write(data, size);
        return out.Ok();
      });
      // An export can fail while the stream is still fine. Putting the error on the stream makes
      // the save fail too, so the old file is not replaced by a partial one.
      if (!result.Error.empty() && out.Ok()) out.Error(stWriteError, result.Error);
    }, TNamedBy::User);
    // The save's reason is the output's own (a full disk) where the export only knows that a
    // write failed; it names the file, or the folder where none could be made.
    if (!saved) {
      const std::string& reason = saved.Error();
      result.Error = reason.starts_with(HostPath(line.Output) + ": ") ? reason : line.Output + ": " + reason;
    }
  }
  // Losses are told even when the export failed, and on standard error, so they do not mix with
  // data sent to standard output.
  for (const std::string& loss : result.Losses) std::cerr << "qdlog: " << line.LogbookPath << ": " << loss << "\n";
  if (!result.Error.empty()) return Fail(result.Error);
  return 0;
}
