/*
 * Turns one dive's profile into a list of finished text lines. The entry function at the end
 * builds a short-lived writer, which looks up the facts of the profile once and then appends lines
 * in a fixed order: heading, conditions, summary, descent, phases, ascent, marks and, if the facts
 * include them, the computer's values. Sentences come from the language strings, with numbered
 * places that are filled with values already formatted in the user's units. Facts that are absent
 * either drop their line or choose another sentence.
 */
#include "profile/ui/profilewords.h"

#include <algorithm>

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "profile/decomodel.h"
#include "profile/profilefacts.h"
#include "profile/ui/computerdisplay.h"
#include "profile/ui/profilescale.h"
#include "resources/lang/qd/texts.h"

// Replaces %1 to %9 by the values, counted from 1. A number without a value stays in the text as
// written: "%1 at %3" with the two values "12 m" and "4:00" gives "12 m at %3". Only one digit is
// read, so "%12" is the first value followed by "2". Inserted values are not scanned again, so a
// percent sign in a value is harmless.
std::string FillIn(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') {
      const size_t n = static_cast<size_t>(text[k + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        // Skips the digit; the loop's own step then passes the percent sign.
        ++k;
        continue;
      }
    }
    out += text[k];
  }
  return out;
}

namespace {

// Keeps a reference to the input, which must outlive the object. The lines pile up in one member
// that is not emptied, so an object is good for one telling.
class TWords {
 public:
  explicit TWords(const TProfileWordsInput& in) : In(in), Imperial(in.Format.Imperial()) {}

  std::vector<std::string> Tell() {
    const TProfileFacts f = FindProfileFacts(In.Profile, In.ModelRun);
    Heading();
    Conditions(f);
    Say(StrWordsSummary, {Clock(f.LastSample), Depth(f.Greatest), Clock(f.GreatestAt)});
    if (f.Descent) {
      const TDepthPhase& d = *f.Descent;
      // Divided in floating point, so that part of a minute counts in the rate.
      const double minutes = (d.Last - d.First) / static_cast<double>(SamplesPerMinute);
      Say(StrWordsDescent, {Depth(d.Deepest), Clock(d.Last - d.First), Rate(d.Deepest / minutes)});
    }
    Phases(f);
    if (f.Ascent) Say(StrWordsAscent, {Depth(f.Ascent->Deepest), Clock(f.Ascent->First), Clock(f.Ascent->Last - f.Ascent->First)});
    for (const TFastAscent& a : f.FastAscents)
      Say(StrWordsFastAscent,
          {Rate(AscentRateLimit), Clock(a.First), Clock(a.Last), Depth(a.From), Depth(a.To), Rate(a.FastestRate)});
    // Without an ascent there is nothing to praise, so neither sentence appears.
    if (f.FastAscents.empty() && f.Ascent) Say(StrWordsNoFastAscent, {Rate(AscentRateLimit)});
    Marks(f);
    if (f.Computer)
      Computer(*f.Computer);
    else if (In.ModelHint)
      Lines.push_back(GetStr(StrWordsModelHint));
    return Lines;
  }

 private:
  void Say(int text, const std::vector<std::string>& values) { Lines.push_back(FillIn(GetStr(text), values)); }

  // Metric depths count 10 m to the bar with one decimal, so 1.25 bar reads "12.5 m"; feet are
  // rounded to whole numbers.
  std::string Depth(double bar) const {
    return Imperial ? std::to_string(Nearest(bar * DepthFactor(true))) + " ft" : FormatNumber(bar * 10, 0, 1) + " m";
  }
  // Takes a stop level, not a pressure: the depth shown for a level depends on the altitude class
  // and the units.
  std::string StopAt(int level) const {
    return std::to_string(StopDepthShown(In.Profile.AltitudeClass, Imperial, level)) + " " + UnitText(Imperial);
  }
  std::string Rate(double barPerMinute) const {
    return Imperial ? std::to_string(Nearest(barPerMinute * DepthFactor(true))) + " ft/min"
                    : FormatNumber(barPerMinute * 10, 0, 1) + " m/min";
  }
  // A time of the dive, or a span of readings, as m:ss.
  static std::string Clock(int readings) {
    // A reading stands for 20 seconds: 44 readings are 880 seconds, "14:40". Minutes run on past
    // 60, as there is no hour part.
    const int seconds = readings * 20;
    const std::string s = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
  }

  // Number, date, start time and place of the dive, and the logbook it is in.
  void Heading() {
    const TDive& dive = In.Dive;
    std::string line = GetStr(StrProfileDive);
    if (dive.DiveNumber != NoValue) line += " " + std::to_string(dive.DiveNumber);
    line += ", " + FormatDate(In.Format, GetStr(StrLongDateFormat), dive.Date);
    // The marker for a missing value is cast to the field's unsigned type, since a negative marker
    // would never compare equal to it. The time is held in minutes and passed on in seconds: 600
    // becomes 36000, ten o'clock.
    if (dive.StartTime != static_cast<uint16_t>(NoValue)) line += ", " + FormatTime(In.Format, "hh:mm", dive.StartTime * 60);
    if (!dive.Text1.empty()) line += ", " + dive.Text1;
    if (!In.LogbookName.empty()) line += " (" + In.LogbookName + ")";
    Lines.push_back(line);
  }

  // The water, the mix with its limit, the breathing rate.
  void Conditions(const TProfileFacts& f) {
    const TDive& dive = In.Dive;
    const TProfileDive& p = In.Profile;
    if (dive.WaterTemp != NoValue) {
      const long water = Nearest(ToDisplay(In.Format, dive.WaterTemp, cvTemperature));
      Say(StrWordsLabel, {GetStr(StrProfileWater), std::to_string(water) + " " + UnitLabel(cvTemperature, In.Format.Units)});
    }
    const std::string mix =
        p.NitroxActive ? GetStr(StrPlanNitrox) + FormatNumber(p.FractionO2 * 100, 0, 0) + " %" : GetStr(StrPlanAir);
    Say(StrWordsLabel, {GetStr(StrGasRate), mix});
    if (p.NitroxActive) {
      // A dive exactly at the limit still counts as within it; beyond it, the warning replaces the
      // line that states the limit.
      if (f.Greatest > p.ModPressure)
        Lines.push_back(GetStr(StrPlanBeyondMod) + Depth(p.ModPressure) + ".");
      else
        Say(StrWordsMod, {Depth(p.ModPressure), FormatNumber(p.PpO2Limit, 0, 2)});
    }
    // The rate is told only if both pressure drop and tank volume are known and the drop is not
    // zero. Litres are divided by 28.3 for cubic feet.
    if (dive.PressureDrop != NoValue && dive.PressureDrop != 0 && dive.TankVolume != NoValue)
      Say(StrWordsLabel, {GetStr(StrWordsConsumption), Imperial ? FormatNumber(p.AirRate / 28.3, 0, 2) + " cft/min"
                                                                : FormatNumber(p.AirRate, 0, 1) + " l/min"});
  }

  // Bottom phases, stops and times back at the surface, in the order they came.
  void Phases(const TProfileFacts& f) {
    // Each phase carries the string number of its kind, so the three lists can be merged and
    // sorted by start without losing what they are.
    std::vector<std::pair<TDepthPhase, int>> phases;
    for (const TDepthPhase& p : f.Bottom) phases.push_back({p, StrWordsBottom});
    for (const TDepthPhase& p : f.Stops) phases.push_back({p, StrWordsStop});
    for (const TDepthPhase& p : f.Surfacings) phases.push_back({p, StrWordsSurfacing});
    std::sort(phases.begin(), phases.end(), [](const auto& a, const auto& b) { return a.first.First < b.first.First; });
    for (const auto& [p, kind] : phases) {
      const std::string shallowest = Depth(p.Shallowest), deepest = Depth(p.Deepest);
      const std::vector<std::string> when = {GetStr(kind), Clock(p.First), Clock(p.Last), Clock(p.Last - p.First)};
      // Compares the formatted depths, not the pressures: 1.231 and 1.234 bar both read "12.3 m"
      // and get the sentence with a single depth.
      if (shallowest == deepest) {
        std::vector<std::string> values = when;
        values.push_back(deepest);
        Say(StrWordsPhaseAt, values);
      } else {
        std::vector<std::string> values = when;
        values.insert(values.end(), {shallowest, deepest});
        Say(StrWordsPhaseBetween, values);
      }
    }
    if (f.Stops.empty() && f.LastSample > 0) Lines.push_back(GetStr(StrWordsNoStopHeld));
  }

  void Marks(const TProfileFacts& f) {
    // The order must match the consecutive strings that start at StrWordsMarkDown, because the
    // same index picks both the mark and its name.
    static constexpr uint16_t Strips[4] = {MarkDown, MarkUp, MarkRbt, MarkBreathing};
    for (int k = 0; k < 4; ++k) {
      std::string times;
      for (const TMarkRun& run : f.Marks) {
        if (run.Mark != Strips[k]) continue;
        if (!times.empty()) times += ", ";
        times += run.First == run.Last ? Clock(run.First) : FillIn(GetStr(StrWordsTimeRange), {Clock(run.First), Clock(run.Last)});
      }
      if (!times.empty()) Say(StrWordsMarkTimes, {GetStr(StrWordsMarkDown + k), times});
    }
    if (f.Marks.empty()) Lines.push_back(GetStr(StrWordsNoMarks));
  }

  void Computer(const TComputerFacts& c) {
    if (In.TablesChanged) {
      std::string warning = GetStr(StrTablesChanged);
      // The control character is taken out, leaving only the words for a plain line.
      warning.erase(std::remove(warning.begin(), warning.end(), '\x03'), warning.end());
      Lines.push_back(warning);
    }
    // A negative reading number means that no shortest no-stop time was found, which gets its own
    // sentence.
    if (c.Deco.empty() && c.ShortestNoStopAt >= 0)
      Say(StrWordsNoDeco, {std::to_string(c.ShortestNoStop), Clock(c.ShortestNoStopAt)});
    else if (c.Deco.empty())
      Lines.push_back(GetStr(StrWordsNoDecoAtAll));
    for (const TDecoRun& run : c.Deco)
      Say(StrWordsDecoRun, {Clock(run.First), Clock(run.End), StopAt(run.DeepestLevel), Clock(run.DeepestAt)});
    if (!c.Deco.empty()) Say(StrWordsDecoTime, {Clock(c.DecoReadings)});
    if (c.LevelAtEnd > 0) Say(StrWordsDecoAtEnd, {StopAt(c.LevelAtEnd)});
    // Compartments count from 1, the half-time table from 0. With no saturation the table is not
    // consulted at all.
    if (c.HighestSaturation > 0)
      Say(StrWordsSaturation, {std::to_string(c.HighestSaturation), std::to_string(c.HighestCompartment),
                               std::to_string(static_cast<int>(HalfTimes[c.HighestCompartment - 1])),
                               Clock(c.HighestSaturationAt)});
    Say(StrWordsCns, {std::to_string(c.Cns)});
  }

  const TProfileWordsInput& In;
  const bool Imperial;
  std::vector<std::string> Lines;
};

}  // namespace

std::vector<std::string> ProfileInWords(const TProfileWordsInput& in) { return TWords(in).Tell(); }
