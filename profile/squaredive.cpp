#include "profile/squaredive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "profile/decomodel.h"

namespace {

constexpr double StartSkin = 33.0;
constexpr double SurfaceTissue = 175 / 256.0;

// Gauge pressure at minute t: 1 bar per minute down and up, stops held on the way up.
double DepthAt(const TSquareDive& d, double t) {
  const double bottom = d.depthMetres / 10;
  if (t < bottom) return t;
  if (t < d.bottomMinutes) return bottom;
  double p = bottom;
  t -= d.bottomMinutes;
  for (const auto& [stopMetres, minutes] : d.stops) {
    const double stop = stopMetres / 10;
    if (t < p - stop) return p - t;
    t -= p - stop;
    p = stop;
    if (t < minutes) return p;
    t -= minutes;
  }
  return std::max(0.0, p - t);
}

double EndMinutes(const TSquareDive& d) {
  double t = d.bottomMinutes + d.depthMetres / 10;
  for (const auto& stop : d.stops) t += stop.second;
  return t + d.surfaceMinutes;
}

double SkinAt(const TSquareDive& d, double t) {
  const double target = (36 + d.waterTemp) / 2;
  return target + (StartSkin - target) * std::exp(-0.04800923 * t);
}

void PutWord(std::vector<uint8_t>& b, double bar) {
  const uint16_t w = static_cast<uint16_t>(std::lround(bar * 64) << 6);
  b.push_back(static_cast<uint8_t>(w >> 8));
  b.push_back(static_cast<uint8_t>(w));
}

}  // namespace

int BottomSample(const TSquareDive& shape) {
  return static_cast<int>(std::ceil(shape.depthMetres / 10 * 3 - 1e-9));
}

std::unique_ptr<TDive> SquareDive(const TSquareDive& d) {
  std::vector<uint8_t> b(22, 0);
  b[0] = static_cast<uint8_t>(std::lround(d.waterTemp * 4));
  const uint16_t tissue = static_cast<uint16_t>(std::lround(SurfaceTissue * 4096));
  for (int i = 0; i < 8; ++i) {
    b[1 + 2 * i] = static_cast<uint8_t>(tissue);
    b[2 + 2 * i] = static_cast<uint8_t>(tissue >> 8);
  }
  // A starting bubble value inside the wanted class (the class's upper limit), as 12 bits / 256.
  static constexpr double BubbleValue[] = {0, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0, 15.0};
  const int bubble = static_cast<int>(std::lround(BubbleValue[d.bubble] * 256));
  b[17] = static_cast<uint8_t>(bubble);
  b[18] = static_cast<uint8_t>((bubble >> 8) << 4);
  const int skin = static_cast<int>(std::lround(StartSkin * 64));
  int temp = TempClassOf(StartSkin);
  b[20] = static_cast<uint8_t>(skin);
  b[21] = static_cast<uint8_t>(((skin >> 8) << 4) | temp);

  // Records 1..3G-1 come from the words; record 3G is the final surface point.
  const int groups = std::min(233, static_cast<int>(std::ceil(EndMinutes(d))));
  for (int g = 0; g < groups; ++g) {
    const int r = 3 * g + 1;
    PutWord(b, DepthAt(d, r / 3.0));
    PutWord(b, DepthAt(d, (r + 1) / 3.0));
    PutWord(b, DepthAt(d, (r + 2) / 3.0));
    const int wanted = TempClassOf(SkinAt(d, (r + 2) / 3.0));
    uint8_t event = static_cast<uint8_t>(d.bubble | (d.work << 4));
    if (wanted > temp) {
      event |= 0x08;
      ++temp;
    } else if (wanted < temp) {
      event |= 0x80;
      --temp;
    }
    b.push_back(event);
  }
  auto dive = std::make_unique<TDive>();
  dive->AltitudeClass = 1;
  dive->ModelFlags = 0x03;
  dive->WaterTemp = static_cast<int16_t>(std::lround(d.waterTemp * 100));
  dive->DiveTime = static_cast<int16_t>(EndMinutes(d) - d.surfaceMinutes);
  dive->Profile = std::make_unique<TProfileBlock>();
  dive->Profile->Bytes = std::move(b);
  return dive;
}
