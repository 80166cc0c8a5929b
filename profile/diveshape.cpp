/*
 * Turns a dive described as legs of travel and hold into the input of the decompression model, by
 * two routes. BuildDive packs the start state and the readings into the computer's own profile
 * bytes, which still need decoding. TShapeReadings has one dive without legs decoded for its
 * header and first sample, then writes later samples straight into a profile, so a changed tail
 * costs only its own readings. Both routes take pressures and temperature classes from the same
 * helpers. Start has to come before Write, which leaves the header fields and sample 0 alone.
 */
#include "profile/diveshape.h"

#include <algorithm>
#include <cmath>

#include "profile/decomodel.h"

namespace {

constexpr double SkinCooling = 0.04800923;  // per minute, the model's own
// Absorbs floating-point error, so that a product such as 59.9999999999 still counts as reading
// 60.
constexpr double Tiny = 1e-9;

// Limits the value to its field, so that one out of range sticks at 0 or high instead of wrapping
// when cut to bytes.
int Clamped(double v, int high) { return static_cast<int>(std::clamp<long>(std::lround(v), 0, high)); }

// The pressure word of a reading: the gauge pressure in 1/64 bar in bits 6-15.
uint16_t PressureWordOf(double bar) { return static_cast<uint16_t>(Clamped(bar * 64, 1023) << 6); }

// Rate is positive both ways; the sign of the travel comes from the pressures. From the surface, a
// leg to 3 bar at 1.5 bar per minute with a 20-minute hold takes 2 + 20 = 22 minutes.
double LegsMinutes(const std::vector<TDiveLeg>& legs, double surfaceMinutes) {
  double p = 0, t = 0;
  for (const TDiveLeg& leg : legs) {
    t += std::fabs(leg.Pressure - p) / leg.Rate + leg.HoldMinutes;
    p = leg.Pressure;
  }
  return t + surfaceMinutes;
}

// Uses up t leg by leg, first on travel, then on the hold. Past the last leg its pressure stays,
// so an ascent to the surface must be a leg of its own.
double LegsPressureAt(const std::vector<TDiveLeg>& legs, double t) {
  double p = 0;
  for (const TDiveLeg& leg : legs) {
    const double travel = std::fabs(leg.Pressure - p) / leg.Rate;
    if (t < travel) return leg.Pressure > p ? p + t * leg.Rate : p - t * leg.Rate;
    t -= travel;
    p = leg.Pressure;
    if (t < leg.HoldMinutes) return p;
    t -= leg.HoldMinutes;
  }
  return p;
}

// The groups of three readings the profile block of a dive of these minutes holds.
int Groups(double minutes) { return std::min(MaxShapeMinutes, static_cast<int>(std::ceil(minutes))); }

// The temperature class after each group's event byte, which sets it from the group's third
// reading on: the skin cooling's class, reached by at most one class per group as the computer
// logs it.
std::vector<int> GroupTempClasses(const TDiveShape& d, int groups) {
  std::vector<int> classes;
  int temp = TempClassOf(d.Start.SkinTemp);
  for (int g = 0; g < groups; ++g) {
    const int wanted = TempClassOf(SkinTempAt(d.Start.SkinTemp, d.WaterTemp, g + 1));
    temp += wanted > temp ? 1 : wanted < temp ? -1 : 0;
    classes.push_back(temp);
  }
  return classes;
}

}  // namespace

bool NitroxCapable(uint8_t modelCode) { return (modelCode >> 4) == 0x0F; }

TDiveStart RestedStart(int altitudeClass) {
  TDiveStart start;
  start.Tissue.fill(AltitudeTable(altitudeClass).SurfaceGasP);
  return start;
}

double ShapeMinutes(const TDiveShape& shape) { return LegsMinutes(shape.Legs, shape.SurfaceMinutes); }
double ShapePressureAt(const TDiveShape& shape, double t) { return LegsPressureAt(shape.Legs, t); }

// Exponential approach to the mean of 36 degrees and the water. In water of 12 degrees the target
// is 24, so skin at 33 is at about 29.6 after 10 minutes.
double SkinTempAt(double start, double waterTemp, double minutes) {
  const double target = (36 + waterTemp) / 2;
  return target + (start - target) * std::exp(-SkinCooling * minutes);
}

// At 2.5 minutes, which is 7.5 readings, this gives 7 and SampleAtOrAfter gives 8.
int SampleAtOrBefore(double minutes) { return static_cast<int>(std::floor(minutes * SamplesPerMinute + Tiny)); }
int SampleAtOrAfter(double minutes) { return static_cast<int>(std::ceil(minutes * SamplesPerMinute - Tiny)); }

std::unique_ptr<TDive> BuildDive(const TDiveShape& d) {
  const bool nitrox = NitroxCapable(d.ModelCode);
  std::vector<uint8_t> b;
  b.push_back(static_cast<uint8_t>(Clamped(d.WaterTemp * 4, 255)));
  for (double tissue : d.Start.Tissue) {
    const int raw = Clamped(tissue * 4096, 0xFFFF);
    b.push_back(static_cast<uint8_t>(raw));
    b.push_back(static_cast<uint8_t>(raw >> 8));
  }
  // Two 12-bit values share three bytes, the middle one holding both high nibbles: 0x12C and 0x345
  // become 2C, 13, 45.
  const int bubbleValue = Clamped(d.Start.BubbleValue * 256, 0xFFF);
  const int load = Clamped(d.Start.Load * 4096, 0xFFF);
  const int skin = Clamped(d.Start.SkinTemp * 64, 0xFFF);
  int temp = TempClassOf(d.Start.SkinTemp);
  b.push_back(static_cast<uint8_t>(bubbleValue));
  b.push_back(static_cast<uint8_t>(((bubbleValue >> 8) << 4) | (load >> 8)));
  b.push_back(static_cast<uint8_t>(load));
  b.push_back(static_cast<uint8_t>(skin));
  b.push_back(static_cast<uint8_t>(((skin >> 8) << 4) | temp));
  // These two bytes exist only for nitrox-capable models; for others the readings follow the skin
  // temperature directly.
  if (nitrox) {
    b.push_back(static_cast<uint8_t>(Clamped(d.Start.Cns * 2, 255)));
    b.push_back(static_cast<uint8_t>((std::clamp(d.PpO2Index, 0, 15) << 4) | std::clamp(d.Mix, 0, 15)));
  }

  // Records 1..3G-1 come from the words; record 3G is the final surface point.
  const int bubble = BubbleClassOf(d.Start.BubbleValue);
  const int groups = Groups(ShapeMinutes(d));
  const std::vector<int> temps = GroupTempClasses(d, groups);
  for (int g = 0; g < groups; ++g) {
    const int r = 3 * g + 1;
    for (int k = 0; k < 3; ++k) {
      const uint16_t w = PressureWordOf(ShapePressureAt(d, (r + k) / 3.0));
      // High byte first, unlike the tissue pressures above.
      b.push_back(static_cast<uint8_t>(w >> 8));
      b.push_back(static_cast<uint8_t>(w));
    }
    // The byte can move the temperature class by only one step: bit 3 to the next colder class,
    // bit 7 to the next warmer.
    uint8_t event = static_cast<uint8_t>(bubble | (std::clamp(d.Work, 0, 7) << 4));
    if (temps[g] > temp) event |= 0x08;
    if (temps[g] < temp) event |= 0x80;
    temp = temps[g];
    b.push_back(event);
  }
  auto dive = std::make_unique<TDive>();
  dive->AltitudeClass = static_cast<uint8_t>(std::clamp(d.AltitudeClass, 1, 4));
  dive->ModelFlags = d.ModelCode;
  if (nitrox && d.Mix != 0) dive->DiveType |= DiveTypeNitrox;
  dive->WaterTemp = static_cast<int16_t>(std::lround(d.WaterTemp * 100));
  dive->DiveTime = static_cast<int16_t>(std::floor(ShapeMinutes(d) - d.SurfaceMinutes + Tiny));
  dive->Profile = std::make_unique<TProfileBlock>();
  dive->Profile->Bytes = std::move(b);
  return dive;
}

TShapeReadings::TShapeReadings(const TDiveShape& computer) : Computer(computer) {
  Computer.Legs.clear();
  Header = std::make_unique<TProfileDive>();
  LoadProfileDive(*BuildDive(Computer), *Header);
  // As the decoding keeps the classes: the start's until the first event byte, then the event
  // bytes' bubble and work class, and the temperature class they move.
  const int firstTemp = TempClass(Header->Samples[0]);
  FirstClassWord = static_cast<uint16_t>((BubbleClassOf(Header->StartBubble) << 6) | (1 << 3) | firstTemp);
  LaterClassWord =
      static_cast<uint16_t>((BubbleClassOf(Computer.Start.BubbleValue) << 6) | (std::clamp(Computer.Work, 0, 7) << 3));
  // Cooling depends on time alone, not on the legs, so one table up to the longest dive serves
  // every set of legs.
  const std::vector<int> temps = GroupTempClasses(Computer, MaxShapeMinutes);
  // Readings 3 to 5 take the class of group 0, 6 to 8 that of group 1, since an event byte counts
  // from its group's third reading.
  for (int r = 0; r < SampleArraySize; ++r)
    TempClasses[r] = static_cast<uint8_t>(r < 3 ? firstTemp : temps[std::min((r - 3) / 3, MaxShapeMinutes - 1)]);
}

// Samples after 0 keep their old contents, so the first Write has to begin at reading 1.
void TShapeReadings::Start(TProfileDive& profile) const {
  TProfileDive& p = profile;
  const TProfileDive& h = *Header;
  p.HeaderWaterTemp = h.HeaderWaterTemp;
  p.StartTissue = h.StartTissue;
  p.StartBubble = h.StartBubble;
  p.StartLoad = h.StartLoad;
  p.StartSkinTemp = h.StartSkinTemp;
  p.NitroxCapable = h.NitroxCapable;
  p.NitroxActive = h.NitroxActive;
  p.StartCns = h.StartCns;
  p.FractionN2 = h.FractionN2;
  p.FractionO2 = h.FractionO2;
  p.PpO2Limit = h.PpO2Limit;
  p.ModPressure = h.ModPressure;
  p.AltitudeClass = h.AltitudeClass;
  p.WaterTemp = h.WaterTemp;
  p.Samples[0] = h.Samples[0];
  p.LastSample = 0;
}

int TShapeReadings::LastReading(const std::vector<TDiveLeg>& legs) const {
  return SamplesPerMinute * Groups(LegsMinutes(legs, Computer.SurfaceMinutes));
}

// Readings before from are kept, so the legs must agree with those written earlier up to there,
// and from must not lie past the earlier surface point, which would otherwise remain inside the
// dive. The legs and surface time must fill at least one group, as last - 1 is used as an index.
void TShapeReadings::Write(const std::vector<TDiveLeg>& legs, int from, TProfileDive& profile) const {
  const int last = LastReading(legs);
  auto classWord = [&](int r, uint16_t pressureWord) {
    const uint16_t word = static_cast<uint16_t>((r < 3 ? FirstClassWord : LaterClassWord) | TempClasses[r]);
    // Readings shallower than 1/16 bar count as work class 0.
    return (pressureWord >> 6) < 4 ? static_cast<uint16_t>(word & ~(7 << 3)) : word;
  };
  for (int r = std::max(from, 1); r < last; ++r) {
    TProfileSample& s = profile.Samples[r];
    // Also clears model outputs left by an earlier run.
    s = TProfileSample{};
    s.PressureWord = PressureWordOf(LegsPressureAt(legs, r / 3.0));
    s.ClassWord = classWord(r, s.PressureWord);
  }
  // The surface point, with the classes of the reading before it.
  profile.Samples[last] = TProfileSample{};
  profile.Samples[last].ClassWord = classWord(last - 1, 0);
  profile.LastSample = last;
}

// Compares temperature classes only, from the reading before the lower end, because a surface
// point takes its class from there. For ends 60 and 63 it checks readings 59 to 62.
bool TShapeReadings::SameClassesToTheEnd(int a, int b) const {
  const int low = std::min(a, b), high = std::max(a, b);
  for (int r = std::max(low - 1, 0); r < high; ++r)
    if (TempClasses[r] != TempClasses[std::max(low - 1, 0)]) return false;
  return true;
}
