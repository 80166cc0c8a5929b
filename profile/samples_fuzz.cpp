// LoadProfileDive over arbitrary profile blocks, and the model and the facts of the profile in
// words over what it decodes.
//
// Input: byte 0 the dive's ModelFlags low byte, byte 1 its AltitudeClass, byte 2 the nitrox mark
// (bit 0), the rest the profile block after its count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "profile/decomodel.h"
#include "profile/profilefacts.h"
#include "profile/samples.h"

namespace {

// Every phase and stretch the facts name lies within the readings, in order.
void CheckFacts(const TProfileFacts& f, int last) {
  auto within = [last](int first, int end) { return 0 <= first && first <= end && end <= last; };
  std::vector<TDepthPhase> phases = f.Bottom;
  phases.insert(phases.end(), f.Stops.begin(), f.Stops.end());
  phases.insert(phases.end(), f.Surfacings.begin(), f.Surfacings.end());
  if (f.Descent) phases.push_back(*f.Descent);
  if (f.Ascent) phases.push_back(*f.Ascent);
  for (const TDepthPhase& p : phases)
    if (!within(p.First, p.Last) || p.Shallowest > p.Deepest) std::abort();
  for (const TFastAscent& a : f.FastAscents)
    if (!within(a.First, a.Last) || a.First == a.Last || a.To >= a.From) std::abort();
  for (const TMarkRun& m : f.Marks)
    if (!within(m.First, m.Last)) std::abort();
  if (f.Computer)
    for (const TDecoRun& d : f.Computer->Deco)
      if (!within(d.First, d.End) || d.DeepestLevel < 1 || d.DeepestLevel > 10) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 3 + 65535) return 0;
  TDive dive;
  dive.ModelFlags = data[0];
  dive.AltitudeClass = data[1];
  dive.DiveType = (data[2] & 1) ? DiveTypeNitrox : 0;
  dive.Profile = std::make_unique<TProfileBlock>();
  dive.Profile->Bytes.assign(data + 3, data + size);
  auto profile = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(dive, *profile)) std::abort();
  if (profile->LastSample < 0 || profile->LastSample > MaxSampleIndex) std::abort();
  if (profile->LastSample > 0 && profile->Samples[profile->LastSample].PressureWord != 0) std::abort();
#ifdef NEREOLOG_TABLE_DIR
  static const TDecoTables tables = ReadDecoTables(NEREOLOG_TABLE_DIR);  // once, not per input
  RunDecoModel(*profile, nullptr, tables);
  for (int k = 0; k <= profile->LastSample; ++k) {
    const TProfileSample& s = profile->Samples[k];
    if (s.DecoLevel > 10 || s.NoStopTime > 99 || s.StopTime > 99 || s.AscentTime > 99) std::abort();
  }
  CheckFacts(FindProfileFacts(*profile, true), profile->LastSample);
#endif
  CheckFacts(FindProfileFacts(*profile, false), profile->LastSample);
  return 0;
}
