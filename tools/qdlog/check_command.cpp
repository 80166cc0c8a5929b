// qdlog check: is a logbook file sound?
#include <iostream>
#include <optional>

#include "logbook/logbook.h"
#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "tools/qdlog/command.h"

namespace {

// Finds how many bytes a dive takes in a file by writing it to a memory stream in the same stored
// form, so no size has to be worked out from its fields.
long StoredSize(const TDive& dive) {
  TMemoryStream s;
  s.Put(&dive);
  return s.GetSize();
}

int RunCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("check");
  const std::string& path = args[0];
  TBufStream in(HostPath(path), stOpenRead, LogbookBufferSize);
  if (!in.Ok()) return Fail(path + ": " + in.ErrorText);
  TResult<std::unique_ptr<TLogbook>> read = ReadLogbook(in);
  if (!read) return Fail(path + ": damaged " + read.Error());
  const std::unique_ptr<TLogbook>& logbook = read.Value();
  // A logbook that reads well may still be followed by other bytes; those count as damage, and the
  // position after the read is where they begin.
  if (long extra = in.Remaining(); extra > 0)
    return Fail(path + ": damaged at byte " + std::to_string(in.GetPos()) + ": " + std::to_string(extra) +
                " bytes after the end of the logbook");
  // The program relies on each dive's start time and on the dives' order.
  std::optional<TUnsoundDive> unsound = FirstUnsoundDive(*logbook);
  // Kept at the first byte of dive i: it starts where the first dive is stored and grows by the
  // size of each dive passed.
  long offset = 12;
  int withProfile = 0;
  for (int i = 0; i < logbook->Count(); ++i) {
    // Checked before this dive's own size is added, so offset still points at its start. The
    // message counts from 1: Index 2 is told as dive 3, whatever its DiveNumber is.
    if (unsound && i == unsound->Index)
      return Fail(path + ": damaged at byte " + std::to_string(offset) + ": dive " + std::to_string(i + 1) + " " +
                  unsound->Reason);
    if (logbook->At(i)->Profile) ++withProfile;
    offset += StoredSize(*logbook->At(i));
  }
  std::cout << path << ": sound logbook, " << logbook->Count() << " dives (" << withProfile
            << " with profile), capacity " << logbook->Limit() << ", computer " << logbook->ComputerId << "\n";
  return 0;
}

TCommandRegistrar Registrar({"check", "FILE.LOG",
                             "exit 0 with a summary for a sound logbook file, 1 with the reason for a damaged one",
                             &RunCheck});

}  // namespace
