// What the exports (UDDF, CSV) take from a dive, the same way for both: its moment as an
// xs:dateTime, its texts as UTF-8 that XML can carry, its profile decoded (and the decompression
// model replayed over it), and a list of what a dive lost on the way out and why.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "profile/decomodel.h"
#include "profile/samples.h"

// The questions an export asks of its caller.
struct TExportContext {
  // The dives to export, by logbook index in logbook order; empty: every dive.
  std::vector<int> Indices;
  // Replay the computer's decompression model over every profile (needs the table files).
  bool Model = true;
  std::string TableDirectory;  // of the model's table files; "" is the current directory
  // The moment of the export (the generator's datetime): day number and seconds since midnight.
  int32_t Date = 0;
  int32_t Time = 0;
  // CSV: values in the imperial units, one row per profile sample instead of per dive.
  bool Imperial = false;
  bool Samples = false;
};

// Takes the export's bytes as they are made (UTF-8 text); false when they cannot be written.
using TExportSink = std::function<bool(const char* data, size_t size)>;

struct TExportResult {
  int Dives = 0;                    // dives written
  std::vector<std::string> Losses;  // "dive 12 (1995-03-05): ..." for each thing a dive lost
  std::string Error;                // not empty when the export failed: the output is not usable
};

// Writes a number without the locale's say: fixed decimals, or the shortest exact form.
std::string Fixed(double value, int decimals);
std::string Shortest(double value);

// xs:dateTime "yyyy-mm-ddThh:mm:ss" of a day number and seconds; false for an invalid date.
bool IsoDateTime(int32_t date, int32_t seconds, std::string& text);

// One dive on its way out, with the notes of what it loses.
class TExportDive {
 public:
  TExportDive(const TDive& dive, std::vector<std::string>& losses);

  const TDive& Dive;
  // The dive's start as xs:dateTime, which every dive must have. A dive without a valid start time
  // starts at 00:00:00 of its day; a dive whose date is not valid is dated 1600-01-01 (day 0, the
  // first the logbook knows). Both are noted as losses.
  std::string DateTime();
  // The decoded samples, with the model's outputs when it ran; nullptr without a usable profile.
  std::unique_ptr<TProfileDive> Profile;
  bool ModelRun = false;

  // A text of the dive as UTF-8, without the control characters XML cannot carry ("" for none).
  std::string Text(const std::string& cp437, const char* field);
  // Takes the dive's decoded profile (DecodeProfile) and notes what a damaged block lost.
  void SetProfile(std::unique_ptr<TProfileDive> profile, bool modelRun);
  // Notes that the dive lost something ("start time: not recorded, ...").
  void Lost(const std::string& what);
  // "dive 12 (1995-03-05)" for messages.
  std::string Label() const;

 private:
  std::vector<std::string>& Losses;
};

// The decoded profile of a dive with the model replayed over it when tables are given; nullptr for
// a dive without a usable profile block. Safe to run for several dives at once.
std::unique_ptr<TProfileDive> DecodeProfile(const TDive& dive, const TDecoTables* tables);

// What the export of one dive gives: its text and what it lost.
struct TDiveText {
  std::string Text;
  std::vector<std::string> Losses;
};

// Why the model the context asks for cannot run (a missing table file), or "".
std::string ModelTablesMissing(const TExportContext& context);

// The dives of the context in logbook order (indices outside the logbook are skipped).
std::vector<const TDive*> ExportedDives(const TLogbook& logbook, const TExportContext& context);

// The values that are NoValue read as absent.
inline bool Known(int16_t value) { return value != NoValue; }
