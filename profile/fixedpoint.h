// The dive computer's fixed-point arithmetic, replayed in double precision: values are cut to a
// number n of binary fraction bits where the computer's registers cut them. A cut value is
// scaled back by a multiplication with 2^-n: exact, so the same as the division by 2^n, and
// without the cost of a division where n is known only at run time.
#pragma once

#include <cmath>

// trunc(x * 2^n) / 2^n, toward zero also for negative values.
inline double TruncBits(double x, int n) {
  const double scale = static_cast<double>(1u << n);
  return std::trunc(x * scale) * (1 / scale);
}

// round(x * 2^n) / 2^n, halves away from zero.
inline double RoundBits(double x, int n) {
  const double scale = static_cast<double>(1u << n);
  return std::round(x * scale) * (1 / scale);
}

// One step above the truncated value, also when x is already a multiple of 2^-n.
inline double UpBits(double x, int n) {
  const double scale = static_cast<double>(1u << n);
  return (std::trunc(x * scale) + 1) * (1 / scale);
}
