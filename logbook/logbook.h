// The logbook: the dives of one dive computer, sorted by date and start time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logbook/dive.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/result.h"
#include "platform/rtl/safefile.h"
#include "platform/rtl/stream.h"

class TLogbook : public TSortedCollection<TDive>, public TStreamable {
 public:
  static constexpr int NewLimit = 100;
  static constexpr int NewDelta = 20;

  TLogbook(int limit = NewLimit, int delta = NewDelta) : TSortedCollection<TDive>(limit, delta) {}
  // Reads ComputerId, Count, Limit, Delta, the dives in file order and Duplicates. A damaged file
  // leaves the stream in error with the reason; nothing is allocated beyond what the file backs.
  explicit TLogbook(TStream& s);

  uint16_t StreamType() const override { return TypeLogbook; }
  void Store(TStream& s) const override;
  static std::unique_ptr<TStreamable> Load(TStream& s);
  static void Register();

  // By Date (signed), then StartTime (unsigned, so a dive without time comes last in its day).
  // Never 0: two dives at the same moment call TwinDiveNotice and count key1 as earlier, so a
  // twin is inserted after the dive already there.
  int Compare(const TDive& key1, const TDive& key2) const override;

  int32_t ComputerId = 0;
  // The file's Duplicates byte as read, so that a value other than 0 or 1 is written back as it
  // was; the collection's Duplicates flag is whether it is non-zero.
  uint8_t DuplicatesByte() const { return Duplicates == (StoredDuplicates != 0) ? StoredDuplicates : Duplicates; }
  void SetDuplicatesByte(uint8_t value) {
    StoredDuplicates = value;
    Duplicates = value != 0;
  }

  // Called when Compare meets two dives at the same date and start time; the logbook's owner
  // sets it (qd shows its message). Unset, nothing is told.
  std::function<void()> TwinDiveNotice;

 private:
  uint8_t StoredDuplicates = 0;
};

// The first dive that the program cannot rely on: a start time past 23:59, or a dive earlier
// than the one before it. Its index and the reason ("has start time 1500 ...", "is earlier than
// the dive before it"); none for a sound logbook.
struct TUnsoundDive {
  int Index = 0;
  std::string Reason;
};
std::optional<TUnsoundDive> FirstUnsoundDive(const TLogbook& logbook);

// Registers the stream types of the logbook store.
void RegisterLogbookTypes();

// Reads a logbook file; a failure's reason is "at byte N: ..." where it cannot be read.
TResult<std::unique_ptr<TLogbook>> ReadLogbookFile(const std::string& dosName);
TResult<std::unique_ptr<TLogbook>> ReadLogbook(TStream& s);
// Writes a logbook file safely (the old file stays until the new one is complete). A logbook the
// user named is saved through a link at its name; a file the program names (a recovery file)
// replaces one.
TResult<> WriteLogbookFile(const std::string& dosName, const TLogbook& logbook, TNamedBy namedBy = TNamedBy::User);

// All logbook operations use a stream buffer of this size.
constexpr size_t LogbookBufferSize = 2048;
