/*
 * Reads and writes a logbook as one stream object, orders its dives and looks for dives that break
 * the order. RegisterLogbookTypes must run before reading, as the stream finds the loaders by type
 * number. A file is opened by ReadLogbookFile and passed to ReadLogbook, which has the stream
 * build the logbook and its dives; the first error stays in the stream and becomes the result's
 * reason.
 */
#include "logbook/logbook.h"

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"

namespace {
// Each stored dive takes at least this many bytes, so a count can be checked against the file size.
constexpr long MinDiveBytes = 52;
}  // namespace

// Starts with capacity 0 and takes the file's limit only after the header has passed its checks,
// so a damaged count or limit reserves nothing.
TLogbook::TLogbook(TStream& s) : TSortedCollection<TDive>(0, 0) {
  ComputerId = s.ReadI32();
  int16_t count = s.ReadI16();
  int16_t limit = s.ReadI16();
  int16_t delta = s.ReadI16();
  if (!s.Ok()) return;
  std::string bad;
  if (count < 0) bad = "negative dive count " + std::to_string(count);
  else if (limit < 0 || limit > MaxCollectionSize) bad = "capacity " + std::to_string(limit) + " out of range";
  else if (count > limit) bad = "dive count " + std::to_string(count) + " above capacity " + std::to_string(limit);
  else if (s.GetSize() > 0 && count * MinDiveBytes + 1 > s.Remaining())
    bad = std::to_string(count) + " dives cannot fit in the rest of the file";
  // The + 1 in the last check is the Duplicates byte after the dives: 2 dives need at least 2 * 52
  // + 1 = 105 bytes.
  if (!bad.empty()) {
    s.Error(stReadError, bad);
    return;
  }
  SetLimit(limit);
  SetDelta(delta);
  for (int i = 0; i < count && s.Ok(); ++i) {
    // Taken before the read, so the message can name where the dive begins, not only where reading
    // stopped.
    long start = s.GetPos();
    std::unique_ptr<TDive> dive = s.GetAs<TDive>();
    if (!s.Ok()) {
      s.ErrorText = "dive " + std::to_string(i + 1) + " (at byte " + std::to_string(start) + "): " + s.ErrorText;
      return;
    }
    if (!dive) {
      s.Error(stReadError, "dive " + std::to_string(i + 1) + " is missing (nil object)");
      return;
    }
    // Placed by position, not by Compare, so a file out of order is kept as it is;
    // FirstUnsoundDive finds such dives.
    AtInsert(Count(), std::move(dive));
  }
  SetDuplicatesByte(s.ReadU8());
}

std::unique_ptr<TStreamable> TLogbook::Load(TStream& s) { return std::make_unique<TLogbook>(s); }

void TLogbook::Register() { RegisterType(TypeLogbook, &TLogbook::Load); }

void TLogbook::Store(TStream& s) const {
  s.WriteI32(ComputerId);
  s.WriteI16(static_cast<int16_t>(Count()));
  s.WriteI16(static_cast<int16_t>(Limit()));
  s.WriteI16(static_cast<int16_t>(Delta()));
  ForEach([&s](const TDive* dive) { s.Put(dive); });
  s.WriteU8(DuplicatesByte());
}

int TLogbook::Compare(const TDive& key1, const TDive& key2) const {
  if (key1.Date != key2.Date) return key1.Date > key2.Date ? 1 : -1;
  if (key1.StartTime != key2.StartTime) return key1.StartTime > key2.StartTime ? 1 : -1;
  // Told on each comparison of equal moments, so a search that passes two twins tells it twice.
  if (TwinDiveNotice) TwinDiveNotice();
  return -1;
}

std::optional<TUnsoundDive> FirstUnsoundDive(const TLogbook& logbook) {
  for (int i = 0; i < logbook.Count(); ++i) {
    const TDive* dive = logbook.At(i);
    // 1439 is 23:59. NoValue is larger but means no time, so it is let through.
    if (dive->StartTime != static_cast<uint16_t>(NoValue) && dive->StartTime > 1439)
      return TUnsoundDive{i, "has start time " + std::to_string(dive->StartTime) + " (minutes after midnight)"};
    if (i > 0) {
      const TDive* previous = logbook.At(i - 1);
      // Equal moments pass, since twins are allowed.
      if (previous->Date > dive->Date || (previous->Date == dive->Date && previous->StartTime > dive->StartTime))
        return TUnsoundDive{i, "is earlier than the dive before it"};
    }
  }
  return std::nullopt;
}

void RegisterLogbookTypes() {
  TDive::Register();
  TLogbook::Register();
}

TResult<std::unique_ptr<TLogbook>> ReadLogbook(TStream& s) {
  std::unique_ptr<TLogbook> logbook = s.GetAs<TLogbook>();
  // An empty object is no stream error by itself; making it one gives the failure a reason.
  if (s.Ok() && !logbook) s.Error(stReadError, "the file holds no logbook");
  if (!s.Ok()) return Failure(s.ErrorMessage());
  return logbook;
}

TResult<std::unique_ptr<TLogbook>> ReadLogbookFile(const std::string& dosName) {
  TBufStream in(HostPath(dosName), stOpenRead, LogbookBufferSize);
  if (!in.Ok()) return Failure(in.ErrorText);
  return ReadLogbook(in);
}

TResult<> WriteLogbookFile(const std::string& dosName, const TLogbook& logbook, TNamedBy namedBy) {
  return SaveFileSafely(dosName, LogbookBufferSize, [&logbook](TStream& out) { out.Put(&logbook); }, namedBy);
}
