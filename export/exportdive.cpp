/*
 * Prepares one dive for export: stored numbers, texts and moments become strings or checked
 * values, and whatever cannot go out as stored is noted in a list the caller owns. A TExportDive
 * wraps the dive and that list; its getters check a field when asked and add a note, prefixed with
 * the dive's label, on each call that finds a problem, so asking twice notes twice. The profile
 * takes a separate path: DecodeProfile builds it, and SetProfile then stores it and looks for
 * damage. Cns reads the stored profile, so it needs SetProfile to have been given one.
 */
#include "export/exportdive.h"

#include <charconv>
#include <cstdio>

#include "language/daynum.h"
#include "platform/rtl/cp437.h"
#include "profile/decomodel.h"
#include "profile/tablefile.h"

// Text that does not fit the 64 characters comes back as "0". Fixed(-0.004, 2) first gives "-0.00"
// and leaves as "0.00".
std::string Fixed(double value, int decimals) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  std::string s(text, end);
  // A negative value that rounds to zero is written as zero.
  if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

std::string Shortest(double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

// A day number counts as valid only if converting it to day, month and year and back gives the
// same number. Seconds run from 0 to 86399. On failure text keeps its old content.
bool IsoDateTime(int32_t date, int32_t seconds, std::string& text) {
  TDMY d = DateToDMY(date);
  if (date < 0 || DayNumber(d.Day, d.Month, d.Year) != date || seconds < 0 || seconds >= 86400) return false;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", d.Year, d.Month, d.Day, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  text = buffer;
  return true;
}

TExportDive::TExportDive(const TDive& dive, std::vector<std::string>& losses) : Dive(dive), Losses(losses) {}

std::string TExportDive::DateTime() {
  int32_t seconds = 0;
  // Tested before the range check, so that a missing time gets its own message. The cast puts
  // NoValue in unsigned form, as a negative value would never equal an unsigned field.
  if (Dive.StartTime == static_cast<uint16_t>(NoValue)) {
    Lost("no start time recorded, written as 00:00");
  } else if (Dive.StartTime > 1439) {
    Lost("start time " + std::to_string(Dive.StartTime) + " min is not a time of day, written as 00:00");
  } else {
    seconds = Dive.StartTime * 60;
  }
  std::string text;
  // The seconds are at most 1439 * 60 = 86340 here, so only the date can fail. The second call
  // uses day 0 and keeps the time of day.
  if (!IsoDateTime(Dive.Date, seconds, text)) {
    Lost("date " + std::to_string(Dive.Date) + " is not valid, written as 1600-01-01");
    IsoDateTime(0, seconds, text);
  }
  return text;
}

std::string TExportDive::Label() const {
  std::string label = Known(Dive.DiveNumber) ? "dive " + std::to_string(Dive.DiveNumber) : "unnumbered dive";
  std::string when;
  // Calls IsoDateTime and not DateTime, which reports a bad date through Lost and so would come
  // back here without end. A bad date is just left out of the label.
  if (IsoDateTime(Dive.Date, 0, when)) label += " (" + when.substr(0, 10) + ")";
  return label;
}

void TExportDive::Lost(const std::string& what) { Losses.push_back(Label() + ": " + what); }

std::string TExportDive::Text(const std::string& cp437, const char* field) {
  std::string kept;
  int dropped = 0;
  for (char c : cp437) {
    // Where char is signed, bytes from 128 up are negative and would pass for control characters:
    // 0x82, an é in code page 437, would be -126.
    uint8_t b = static_cast<uint8_t>(c);
    // XML 1.0 carries tab, line feed and carriage return but no other control character.
    if ((b < 32 && b != '\t' && b != '\n' && b != '\r') || b == 127) ++dropped;
    else kept += c;
  }
  if (dropped > 0) Lost(std::string(field) + ": " + std::to_string(dropped) + " control character(s) dropped");
  return Cp437ToUtf8(kept);
}

// The result stays in the stored unit, such as hundredths. A missing value returns NoValue without
// a note, so a caller that needs the value has to report that itself.
int16_t TExportDive::Value(TMeasured which, const std::string& instead) {
  struct TRule {
    int16_t TDive::*Field;
    const char* Name;
    int Decimals;  // of the stored value: 2 for hundredths
    const char* Unit;
  };
  // Indexed by TMeasured, so the rows must keep the order of that enum.
  static constexpr TRule Rules[] = {
      {&TDive::MaxDepth, "maximum depth", 2, "m"},       {&TDive::DiveTime, "dive time", 0, "min"},
      {&TDive::WaterTemp, "water temperature", 2, "°C"}, {&TDive::TankVolume, "tank volume", 2, "l"},
      {&TDive::PressureDrop, "pressure used", 2, "bar"}, {&TDive::Value2, "visibility", 2, "m"},
  };
  const TRule& rule = Rules[which];
  const int16_t value = Dive.*rule.Field;
  if (!Known(value)) return NoValue;
  constexpr int16_t AbsoluteZero = -27315;  // 0.01 degrees Celsius
  const char* why = nullptr;
  if (which == mdWaterTemp) {
    // Only the temperature may be negative: -150 passes as -1.50 °C, while -27315 is refused.
    if (value <= AbsoluteZero) why = "is not above absolute zero";
  } else if (value < 0) {
    why = "cannot be negative";
  } else if (which == mdMaxDepth && Dive.IsDownloaded() && value > DeepestLoggedDepth) {
    why = "is deeper than the computer measures (160 m)";
  }
  if (!why) return value;
  Lost(std::string(rule.Name) + " " + Fixed(rule.Decimals ? value / 100.0 : value, rule.Decimals) + " " + rule.Unit +
       " " + why + ", " + instead);
  return NoValue;
}

int ChoiceItems(TChoiceListNo list) { return list == clSuit ? 5 : 4; }

// The name is still in code page 437; callers convert it.
std::string ChoiceName(const TExportContext& context, TChoiceListNo list, int index) {
  const std::vector<std::string>& names = context.ChoiceNames[list];
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

uint8_t TExportDive::Choice(TChoiceListNo list) {
  static const char* const Names[] = {"", "altitude class", "suit", "current"};
  // The index is unsigned, so only the upper end needs a check. Altitude class 5 exceeds the 4
  // items, is noted and becomes 0, the same as not set.
  const uint8_t index = list == clAltitude ? Dive.AltitudeClass : list == clSuit ? Dive.Choice2 : Dive.Choice3;
  if (index <= ChoiceItems(list)) return index;
  Lost(std::string(Names[list]) + " " + std::to_string(index) + " is not one of its list's items, left out");
  return 0;
}

// CnsWrap is at least 1 when set, because the search starts at sample 1, so CnsWrap - 1 is a valid
// index.
int TExportDive::Cns(int k) const {
  return Profile->Samples[CnsPastCounter(k) ? CnsWrap - 1 : k].CnsPercent;
}

// Samples are 20 seconds apart: k = 103 is 2060 s, "34:20".
std::string SampleTime(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", k * 20 / 60, k * 20 % 60);
  return text;
}

namespace {

// A block shorter than its header (24 bytes on nitrox-capable computers, else 22) holds no readings.
long ProfileHeaderSize(const TDive& dive) { return ((dive.ModelFlags >> 4) & 0x0F) == 0x0F ? 24 : 22; }
bool ProfileUsable(const TDive& dive) {
  return dive.Profile && dive.Profile->Count() >= ProfileHeaderSize(dive);
}

}  // namespace

// Meant to be called once per dive, since CnsWrap is not reset. Without a profile ModelRun stays
// false, whatever the caller passes.
void TExportDive::SetProfile(std::unique_ptr<TProfileDive> profile, bool modelRun) {
  Profile = std::move(profile);
  ModelRun = Profile && modelRun;
  // A cleared memory reads as bytes 0xFF: readings of 0xFFFF, 160 m with every mark set. Such a
  // profile goes out as recorded, and the user is told.
  if (Profile) {
    int cleared = 0;
    for (int k = 1; k < Profile->LastSample; ++k) cleared += Profile->Samples[k].PressureWord == 0xFFFF;
    // At least half of the readings between the first and last sample must be cleared: with
    // LastSample 11 that is 5 of 10. The test for more than 0 keeps a profile without such
    // readings from matching.
    if (cleared > 0 && 2 * cleared >= Profile->LastSample - 1)
      Lost(std::to_string(cleared) + " of the profile's " + std::to_string(Profile->LastSample - 1) +
           " readings are cleared memory (0xFFFF, 160 m): the profile looks damaged and is exported as recorded");
  }
  // The dose never falls during a dive: where it does, the counter has started again.
  if (ModelRun) {
    // Stops at the first fall. With doses 253, 255, 1 at samples 40 to 42, CnsWrap becomes 42 and
    // 255 is held from there on.
    for (int k = 1; k <= Profile->LastSample && CnsWrap < 0; ++k)
      if (Profile->Samples[k].CnsPercent < Profile->Samples[k - 1].CnsPercent) CnsWrap = k;
    if (CnsWrap >= 0)
      Lost("the oxygen dose passes 255 %, the range of the computer's counter, at " + SampleTime(CnsWrap) +
           " min; from there its last value before, " + std::to_string(Cns(CnsWrap)) + " %, is written");
  }
  // From here on the raw block is examined, not the decoded profile, so a block too short to
  // decode is still reported.
  if (!Dive.Profile || Dive.Profile->Count() == 0) return;
  const long header = ProfileHeaderSize(Dive);
  // Signed arithmetic lets a short block give a negative length instead of a huge one.
  const long data = static_cast<long>(Dive.Profile->Count()) - header;
  if (data < 0) {
    Lost("profile block of " + std::to_string(Dive.Profile->Count()) + " bytes is shorter than its " +
         std::to_string(header) + "-byte header: no samples");
    return;
  }
  // Seven bytes hold three two-byte readings and one further byte; a remainder gives one reading
  // per full pair. 75 bytes make 3 * 10 + 5 / 2 = 32 readings.
  const long words = 3 * (data / 7) + (data % 7) / 2;
  if (words > MaxSampleIndex)
    Lost("profile holds " + std::to_string(words) + " readings; the first " + std::to_string(MaxSampleIndex) +
         " are exported");
}

// Without tables the samples are decoded but the model does not run, so SetProfile must then get
// modelRun false.
std::unique_ptr<TProfileDive> DecodeProfile(const TDive& dive, const TDecoTables* tables) {
  if (!ProfileUsable(dive)) return nullptr;
  auto profile = std::make_unique<TProfileDive>();
  LoadProfileDive(dive, *profile);
  if (tables) RunDecoModel(*profile, nullptr, *tables);
  return profile;
}

// Names just the first missing file, and checks none when the model is not wanted.
std::string ModelTablesMissing(const TExportContext& context) {
  if (!context.Model) return "";
  std::vector<std::string> missing = MissingTableFiles(context.TableDirectory);
  return missing.empty() ? "" : "the decompression model needs its table file " + missing.front();
}

// The pointers belong to the logbook and must not outlive its dives. Indices are taken in the
// order given and repeats are kept; if all lie outside the logbook the result is empty, not every
// dive.
std::vector<const TDive*> ExportedDives(const TLogbook& logbook, const TExportContext& context) {
  std::vector<const TDive*> dives;
  if (context.Indices.empty()) {
    for (int i = 0; i < logbook.Count(); ++i) dives.push_back(logbook.At(i));
  } else {
    for (int i : context.Indices)
      if (i >= 0 && i < logbook.Count()) dives.push_back(logbook.At(i));
  }
  return dives;
}
