// The values of the decompression model's five parameter tables, and their files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/tablefile.h"

struct TCompartmentParams {
  double rate;    // fraction of the pressure difference taken up per step
  double limitA;  // tolerated compartment pressure at ambient pressure P: limitA + P / limitB
  double limitB;
};

// Compartment i = 0..7 under bubble, temperature and work classes 0..7; the rate per 20-second step.
TCompartmentParams RealParamsFor(int bubble, int temp, int work, int i);
// The same for the prediction, which runs at rest (work class 1); the rate per minute.
TCompartmentParams PredParamsFor(int bubble, int temp, int i);
// The share of compartment i = 0..7 in the work-weighted mean pressure under work class 0..7.
double WorkWeightFor(int i, int work);
// Entry k = 0..127 for gauge pressures from k / 10 bar: the minutes of the ascent to the surface
// and the time integral of the inspired inert-gas excess over the surface value (air, bar min).
double AscentDurationFor(int k);
double AscentLoadFor(int k);
// Entry k = 0..116 for oxygen partial pressures from k / 64 bar: the oxygen dose of one 20-second
// step in percent of the tolerated single exposure.
double OxygenDoseFor(int k);

// The bytes of a table file, its values as 6-byte reals one after the other.
std::vector<uint8_t> TableFileBytes(const TTableLayout& layout);
