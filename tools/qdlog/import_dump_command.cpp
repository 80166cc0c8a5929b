// qdlog import-dump: brings the dives of a memory dump (qd /D) back into a logbook, with the
// decoding of the download.
#include <cstdio>
#include <ctime>
#include <iostream>

#include "language/daynum.h"
#include "link/download.h"
#include "link/dumpfile.h"
#include "platform/rtl/dosfiles.h"
#include "tools/qdlog/command.h"

namespace {

// The extra %c finds trailing characters: "2024-05-01" gives 3 conversions, "2024-05-01x" gives 4
// and is refused. Whether the day exists in its month is left to DayNumber, which answers
// InvalidDate.
bool ParseIsoDate(const std::string& text, int32_t& day) {
  int y, m, d;
  char end;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || y < 1600) return false;
  day = DayNumber(d, m, y);
  return day != InvalidDate;
}

// Turns the time into seconds since midnight: 13:05:09 is (13 * 60 + 5) * 60 + 9 = 47109. The
// target stays unchanged when the text is refused.
bool ParseIsoTime(const std::string& text, int32_t& seconds) {
  int h, m, s;
  char end;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &end) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  seconds = (h * 60 + m) * 60 + s;
  return true;
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  std::string date, time;
  bool newOnly = false, yes = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // The test for a following argument makes a closing "--date" or "--time" without its value
    // fall through to the usage error below.
    if (args[i] == "--date" && i + 1 < args.size()) {
      date = args[++i];
    } else if (args[i] == "--time" && i + 1 < args.size()) {
      time = args[++i];
    } else if (args[i] == "--new-only") {
      newOnly = true;
    } else if (args[i] == "--yes") {
      yes = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return UsageError("import-dump");
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return UsageError("import-dump");
  const std::string& dumpPath = files[0];
  const std::string& logPath = files[1];
  if (OutputReplacesInput(logPath, {dumpPath})) return 1;

  TResult<TMemoryImage> read = ReadDumpFile(dumpPath);
  if (!read) return Fail(dumpPath + ": " + read.Error());
  TMemoryImage& image = read.Value();

  // The download's moment: the dump file was written right after it.
  TDecodeContext context;
  context.Clock = image.ClockOfImage();
  TDirEntry info;
  FileInfo(dumpPath, info);
  std::time_t modified = static_cast<std::time_t>(info.ModifiedTime);
  std::tm local{};
  if (std::tm* t = std::localtime(&modified)) local = *t;
  // The C library counts months from 0 and years from 1900, hence the two additions.
  context.Date = DayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  // tm_sec can be 60 in a leap second; the cap keeps the time within its minute and so within the
  // day.
  context.Time = (local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59);
  // Each option replaces only its own half, so --time alone keeps the date of the dump file.
  if (!date.empty() && !ParseIsoDate(date, context.Date)) return Fail("--date wants YYYY-MM-DD, not '" + date + "'");
  if (!time.empty() && !ParseIsoTime(time, context.Time)) return Fail("--time wants HH:MM:SS, not '" + time + "'");
  // A backup goes back whole unless asked otherwise: known dives are skipped by their time stamp.
  context.NewDivesOnly = newOnly;
  // The decoder's questions are answered without a prompt: dives of another computer are taken
  // only with --yes, and numbering starts at 1 if a first number is asked for.
  context.ConfirmOtherComputer = [&] { return yes; };
  context.AskFirstNumber = [] { return int16_t{1}; };

  TUpdateLock lock;
  // Taken before the file is looked for, so that a logbook another writer makes in the meantime is
  // not overwritten with a new one.
  if (!LockForUpdate(lock, logPath)) return 1;
  std::unique_ptr<TLogbook> logbook;
  // Only a missing file leads to an empty logbook. One that exists but cannot be read ends the
  // command, as going on would write over it.
  if (FileExists(logPath)) {
    logbook = LoadLogbookOrComplain(logPath);
    if (!logbook) return 1;
  } else {
    logbook = std::make_unique<TLogbook>();
  }
  TResult<TDecodeResult> decoded = DecodeDump(image, *logbook, context);
  if (!decoded) return Fail(dumpPath + ": " + decoded.Error());
  const TDecodeResult& result = decoded.Value();
  // Returning before WriteLogbookFile leaves the file on disk as it was, whatever the decoder did
  // to the logbook in memory.
  if (result.Declined)
    return Fail(logPath + " holds the dives of another computer; nothing added (--yes adds them)");
  TResult<> saved = WriteLogbookFile(logPath, *logbook);
  if (!saved) return Fail(logPath + ": " + saved.Error());
  std::cout << result.Inserted << " new dives, " << logbook->Count() << " in " << logPath << "\n";
  return 0;
}

TCommandRegistrar Registrar({"import-dump", "DUMPFILE FILE.LOG [--date YYYY-MM-DD] [--time HH:MM:SS] [--new-only] [--yes]",
                             "decode the dives of a 2048-byte memory dump (qd /D) into a logbook (created if missing)",
                             Run});

}  // namespace
