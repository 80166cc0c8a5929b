// What the exports (UDDF, CSV) take from a dive, the same way for both: its moment as an
// xs:dateTime, its texts as UTF-8 that XML can carry, its profile decoded (and the decompression
// model replayed over it), and a list of what a dive lost on the way out and why.
#pragma once

#include <array>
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
  // CSV as spreadsheets in German, French, Italian or Spanish read it: semicolons between the
  // fields, a decimal comma, and a UTF-8 byte order mark that tells them the encoding.
  bool DecimalComma = false;
  // The items of choice lists 1..3 in code page 437 by index, as the program's language file
  // names them (lists 2, suits, and 3, current, are used); an item missing: the export's own word.
  std::array<std::vector<std::string>, 4> ChoiceNames;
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

// The measured values of a dive that may hold what cannot be physical.
enum TMeasured { mdMaxDepth, mdDiveTime, mdWaterTemp, mdTankVolume, mdPressureDrop, mdVisibility };

// The choice lists of a dive: altitude class (AltitudeClass), suit (Choice2), current (Choice3).
enum TChoiceListNo { clAltitude = 1, clSuit = 2, clCurrent = 3 };

// The name of a list's item in the context, "" when it has none.
std::string ChoiceName(const TExportContext& context, TChoiceListNo list, int index);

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
  // A measured value as it may go out: NoValue when the dive holds none, or one that cannot be
  // physical (colder than absolute zero; a negative depth, time, volume or pressure; a logged
  // depth past the computer's range). Such a value is noted with what the export writes instead.
  int16_t Value(TMeasured which, const std::string& instead = "left out");
  // The chosen item of a choice list: 0 when none is chosen, and for an index past the list's
  // items (noted as left out).
  uint8_t Choice(TChoiceListNo list);

  // The oxygen dose of sample k in percent as the export writes it. The computer counts the dose
  // in a byte, which starts again near 0 once the dose passes 255 %. From the first reading where
  // it did (the dose fell, which it never does during a dive) the last value before is held, and
  // the change is noted.
  int Cns(int k) const;
  bool CnsPastCounter(int k) const { return CnsWrap >= 0 && k >= CnsWrap; }
  // Takes the dive's decoded profile (DecodeProfile) and notes what a damaged block lost.
  void SetProfile(std::unique_ptr<TProfileDive> profile, bool modelRun);
  // Notes that the dive lost something ("start time: not recorded, ...").
  void Lost(const std::string& what);
  // "dive 12 (1995-03-05)" for messages.
  std::string Label() const;

 private:
  std::vector<std::string>& Losses;
  int CnsWrap = -1;  // the first reading past the dose counter's range, or -1
};

// Minutes and seconds of a reading's time, "34:20", for messages.
std::string SampleTime(int k);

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

// The items of the choice lists that an export knows: 1..4 altitude classes, 1..5 suits (swimsuit,
// shorty, wet suit, semi-dry suit, dry suit), 1..4 currents (none, light, medium, strong).
int ChoiceItems(TChoiceListNo list);
