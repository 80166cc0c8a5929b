// LoadProfileDive over arbitrary profile blocks, and the model over what it decodes.
//
// Input: byte 0 the dive's ModelFlags low byte, byte 1 its AltitudeClass, byte 2 the nitrox mark
// (bit 0), the rest the profile block after its count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "profile/decomodel.h"
#include "profile/samples.h"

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
#endif
  return 0;
}
