// The parameter tables of the decompression model, from published physiology.
//
// Compartments: the eight half-times of the model, 5 to 640 minutes, each doubling the last.
//
// Tolerated pressure: Buehlmann's linear form, tolerated compartment pressure = a + P / b at ambient
// pressure P, with a and b from his empirical relations to the half-time T (in minutes):
//   a = 2 * T^(-1/3) bar,  b = 1.005 - T^(-1/2)
// (A. A. Buehlmann, Decompression - Decompression Sickness, Springer 1984; the same relations give
// the coefficients of his ZH-L16A compartments). For dive computers Buehlmann later lowered a of
// the middle compartments (ZH-L16C, in his Tauchmedizin, Springer): by roughly 15 % around
// 40 to 80 minutes, 7 % around 160 and 5 % around 320 minutes, the fast and the slowest
// compartments unchanged. The same factors apply here (1, 1, 1, 0.85, 0.85, 0.93, 0.95, 1); with
// a alone the no-stop time at 18 m comes out near 70 minutes, beyond the usual tables' 50 to 60.
//
// Rate: exponential uptake, the compartment closing the fraction 1 - 2^(-t/T) of its difference to
// the arterial pressure in t minutes (Boycott, Damant and Haldane, The prevention of
// compressed-air illness, J. Hygiene 8, 1908); t = 1/3 minute for the model step, 1 minute for the
// prediction.
//
// The three classes the computer logs adapt these values, each in the safe direction:
// - Bubbles lower the tolerated pressure, by gradient factors (E. C. Baker, Understanding
//   M-values, Immersed 3(3), 1998): the tolerated excess over ambient is cut to GF = 1 - 0.05 * class
//   of itself (class 7: 65 %), that is a' = GF * a and 1 / b' = GF / b + 1 - GF.
// - Work speeds the uptake: exercise at depth raises muscle blood flow several-fold and is known to
//   increase decompression stress (R. D. Vann, Decompression theory and applications, in Bennett
//   and Elliott, The Physiology and Medicine of Diving, 1982). The model takes up gas in
//   compartments 1..3 always at their resting rate, so work shortens the half-times of compartments
//   4..8, most in the faster ones: T / (1 + 0.1 * (class - 1) * sqrt(40 / T)) for classes 2..7;
//   classes 0 and 1 are rest.
// - Colder skin slows the elimination: peripheral vasoconstriction in the cold lowers the
//   perfusion of skin and muscle, and cold during decompression raises the risk of decompression
//   sickness (Mekjavic and Kakitsuba, Undersea Biomed. Res. 16(5), 1989; Gerth et al., Navy
//   Experimental Diving Unit, 2007). The table rate of compartments 1..3 is used only while they
//   unload, so their half-times grow by 5 % per temperature class (class 7: 35 %). The other
//   compartments keep theirs, so that cold never slows the uptake.
//
// Work weights: the distribution of the cardiac output (textbook physiology, e.g. Guyton and Hall,
// Textbook of Medical Physiology): at rest about three quarters go to the vessel-rich organs
// (compartments 1 and 2), at the heaviest work most goes to the muscles (compartments 3 to 5).
// Work classes 1..7 go linearly from the one to the other; class 0 is rest. Each class sums to 1.
//
// Ascent table: an ascent of 10 m/min, that is 1 bar of gauge pressure per minute, from k / 10 bar:
// duration k / 10 minutes, and the excess inspired inert-gas pressure 0.79296875 * p falling
// linearly to 0 gives the integral 0.79296875 * p^2 / 2 bar min (air, 203/256 inert gas).
//
// Oxygen dose: the single-exposure limits of the central nervous system per oxygen partial pressure
// (NOAA Diving Manual): 0.6 bar 720 min, 0.7 570, 0.8 450, 0.9 360, 1.0 300, 1.1 240, 1.2 210,
// 1.3 180, 1.4 150, 1.5 120, 1.6 45; linear between those points. Each entry takes the highest
// partial pressure of its 1/64-bar bin, (k + 1) / 64, the conservative end. At or below 0.5 bar no
// dose; from 0.5 to 0.6 bar the 0.6-bar limit; above 1.6 bar, where the manual gives no limit, the
// fall from 1.5 to 1.6 bar continues geometrically (a factor 45/120 per 0.1 bar). The dose of one
// step is 100 * (1/3 min) / limit percent.
#include "resources/tables/decotables.h"

#include <array>
#include <cmath>

#include "profile/real48.h"

namespace {

constexpr std::array<double, 8> HalfTime = {5, 10, 20, 40, 80, 160, 320, 640};
constexpr int FastCompartments = 3;  // those that take up gas at the resting rate

constexpr std::array<double, 8> ComputerA = {1, 1, 1, 0.85, 0.85, 0.93, 0.95, 1};

double BuehlmannA(int i) { return ComputerA[i] * 2 * std::pow(HalfTime[i], -1.0 / 3); }
double BuehlmannB(double t) { return 1.005 - 1 / std::sqrt(t); }

double AdaptedHalfTime(int temp, int work, int i) {
  double t = HalfTime[i];
  if (i < FastCompartments) return t * (1 + 0.05 * temp);
  if (work >= 2) t /= 1 + 0.1 * (work - 1) * std::sqrt(40 / HalfTime[i]);
  return t;
}

TCompartmentParams Params(int bubble, int temp, int work, int i, double stepMinutes) {
  const double t = AdaptedHalfTime(temp, work, i);
  const double a = BuehlmannA(i);
  const double b = BuehlmannB(HalfTime[i]);
  const double gf = 1 - 0.05 * bubble;
  return {1 - std::exp2(-stepMinutes / t), gf * a, 1 / (gf / b + 1 - gf)};
}

constexpr std::array<double, 8> RestShare = {0.40, 0.30, 0.10, 0.06, 0.04, 0.04, 0.03, 0.03};
constexpr std::array<double, 8> WorkShare = {0.10, 0.08, 0.30, 0.27, 0.15, 0.05, 0.03, 0.02};

struct TLimitPoint {
  double ppO2, minutes;
};
constexpr std::array<TLimitPoint, 11> CnsLimits = {{{0.6, 720}, {0.7, 570}, {0.8, 450}, {0.9, 360},
                                                    {1.0, 300}, {1.1, 240}, {1.2, 210}, {1.3, 180},
                                                    {1.4, 150}, {1.5, 120}, {1.6, 45}}};

double CnsLimitMinutes(double p) {
  if (p <= CnsLimits.front().ppO2) return CnsLimits.front().minutes;
  if (p > CnsLimits.back().ppO2) return 45 * std::pow(45.0 / 120.0, (p - 1.6) / 0.1);
  size_t j = 1;
  while (CnsLimits[j].ppO2 < p) ++j;
  const TLimitPoint& lo = CnsLimits[j - 1];
  const TLimitPoint& hi = CnsLimits[j];
  return lo.minutes + (hi.minutes - lo.minutes) * (p - lo.ppO2) / (hi.ppO2 - lo.ppO2);
}

void Put(std::vector<uint8_t>& bytes, double value) {
  TReal48 real{};
  DoubleToReal48(value, real.data());  // every table value lies well inside the 6-byte range
  bytes.insert(bytes.end(), real.begin(), real.end());
}

void PutParams(std::vector<uint8_t>& bytes, const TCompartmentParams& p) {
  Put(bytes, p.rate);
  Put(bytes, p.limitA);
  Put(bytes, p.limitB);
}

}  // namespace

TCompartmentParams RealParamsFor(int bubble, int temp, int work, int i) {
  return Params(bubble, temp, work, i, 1.0 / 3);
}

TCompartmentParams PredParamsFor(int bubble, int temp, int i) { return Params(bubble, temp, 1, i, 1.0); }

double WorkWeightFor(int i, int work) {
  const double share = work <= 1 ? 0 : (work - 1) / 6.0;
  return RestShare[i] + (WorkShare[i] - RestShare[i]) * share;
}

double AscentDurationFor(int k) { return k / 10.0; }

double AscentLoadFor(int k) {
  const double p = k / 10.0;
  return 0.79296875 * p * p / 2;
}

double OxygenDoseFor(int k) {
  const double p = (k + 1) / 64.0;
  if (p <= 0.5) return 0;
  return 100.0 / 3 / CnsLimitMinutes(p);
}

std::vector<uint8_t> TableFileBytes(const TTableLayout& layout) {
  std::vector<uint8_t> bytes;
  const std::string name = layout.Name;
  if (name == RealTableLayout.Name) {
    for (int bubble = 0; bubble < 8; ++bubble)
      for (int temp = 0; temp < 8; ++temp)
        for (int work = 0; work < 8; ++work)
          for (int i = 0; i < 8; ++i) PutParams(bytes, RealParamsFor(bubble, temp, work, i));
  } else if (name == PredTableLayout.Name) {
    for (int bubble = 0; bubble < 8; ++bubble)
      for (int temp = 0; temp < 8; ++temp)
        for (int i = 0; i < 8; ++i) PutParams(bytes, PredParamsFor(bubble, temp, i));
  } else if (name == WorkWeightLayout.Name) {
    for (int i = 0; i < 8; ++i)
      for (int work = 0; work < 8; ++work) Put(bytes, WorkWeightFor(i, work));
  } else if (name == AscentTableLayout.Name) {
    for (int k = 0; k < 128; ++k) {
      Put(bytes, AscentDurationFor(k));
      Put(bytes, AscentLoadFor(k));
    }
  } else if (name == OxygenToxLayout.Name) {
    for (int k = 0; k < 117; ++k) Put(bytes, OxygenDoseFor(k));
  }
  return bytes;
}
