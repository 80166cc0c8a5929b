#include "tools/divesim/squaredives.h"

#include <memory>

#include "link/decode.h"
#include "profile/decomodel.h"
#include "profile/samples.h"
#include "tools/divesim/ascent.h"
#include "tools/divesim/image_builder.h"

namespace {

// The stop the computer demands after the last of these readings of dive i, in metres: the dive
// as qd decodes it from the computer's memory, replayed.
double StopAfter(TScenario& s, size_t i, const std::vector<double>& readings, const TDecoTables& tables) {
  // The decoder puts a surface point in place of the last reading: one more keeps them all.
  if (readings.size() + 1 >= MaxSampleIndex) return 0;
  TSimDive& d = s.Dives[i];
  d.Depths = readings;
  d.Depths.push_back(readings.back());
  auto entry = BuildLogEntry(s, i);
  TDive dive;
  DecodeLogEntry(entry.data(), s.Model, TDecodeContext{}, dive);
  dive.Profile = std::make_unique<TProfileBlock>();
  dive.Profile->Bytes = BuildProfileBlock(d, s.Model, d.SurfaceInterval.has_value());
  MarkNitroxDive(dive, s.Model);
  auto profile = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(dive, *profile)) return 0;
  const int last = static_cast<int>(readings.size());
  RunDecoModelTo(*profile, last, tables);
  const TProfileSample& at = profile->Samples[static_cast<size_t>(last)];
  return at.DecoLevel > 0 ? StopPressure(profile->AltitudeClass, at.DecoLevel) * 10 : 0;
}

}  // namespace

void AddModelStops(TScenario& s, const TDecoTables& tables) {
  for (size_t i = 0; i < s.Dives.size(); ++i) {
    TSimDive& d = s.Dives[i];
    if (!d.Square) continue;
    std::vector<double> readings = SquareDiveReadings(
        d.Square->Depth, d.Square->Minutes, MaxScenarioReadings,
        [&](const std::vector<double>& so) { return StopAfter(s, i, so, tables); });
    d.Depths = std::move(readings);
  }
}
