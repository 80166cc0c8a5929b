/*
 * Converts between doubles and 6-byte reals by taking apart and rebuilding exponent, fraction and
 * sign. Decoding puts back the leading 1 that the bytes leave out; encoding rounds the significand
 * first and checks the range afterwards, because rounding can raise the exponent. Bytes are
 * written only once the result is known to fit.
 */
#include "profile/real48.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int Bias = 129;
constexpr int FractionBits = 39;

// The fraction must be below 2^39, which leaves bit 7 of the last byte free for the sign.
void Store(uint8_t* bytes, int exponent, uint64_t fraction, bool negative) {
  bytes[0] = static_cast<uint8_t>(exponent);
  for (int k = 0; k < 5; ++k) bytes[1 + k] = static_cast<uint8_t>(fraction >> (8 * k));
  if (negative) bytes[5] |= 0x80;
}

}  // namespace

double Real48ToDouble(const uint8_t* bytes) {
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int k = 4; k >= 0; --k) fraction = (fraction << 8) | bytes[1 + k];
  fraction &= (uint64_t{1} << FractionBits) - 1;
  // For 100.0 the exponent is 135 - 129 = 6 and the fraction 0x48 / 128 = 0.5625, so 1.5625 * 64.
  double magnitude = std::ldexp(static_cast<double>((uint64_t{1} << FractionBits) | fraction),
                                bytes[0] - Bias - FractionBits);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

bool DoubleToReal48(double value, uint8_t* bytes) {
  if (!std::isfinite(value)) return false;
  if (value == 0.0) {
    std::memset(bytes, 0, Real48Size);
    return true;
  }
  bool negative = std::signbit(value);
  int exp2 = 0;
  double m = std::frexp(std::fabs(value), &exp2);  // |value| = m * 2^exp2, 0.5 <= m < 1
  int exponent = exp2 - 1 + Bias;
  // The 53-bit significand, cut to 40 bits (the hidden 1 and 39 fraction bits), ties to even.
  uint64_t significand = static_cast<uint64_t>(std::ldexp(m, 53));
  constexpr int Drop = 53 - (FractionBits + 1);
  uint64_t kept = significand >> Drop;
  uint64_t rest = significand & ((uint64_t{1} << Drop) - 1);
  constexpr uint64_t Half = uint64_t{1} << (Drop - 1);
  if (rest > Half || (rest == Half && (kept & 1))) ++kept;
  // All 40 bits were ones and rounding carried out of them: 2 - 2^-41 becomes 2.0, with fraction 0
  // and the next exponent.
  if (kept == (uint64_t{1} << (FractionBits + 1))) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent > 255) return false;
  if (exponent < 1) {
    // Between 0 and the smallest real 2^-128: the nearer of the two, a tie going to 0.
    if (exponent == 0 && std::fabs(value) > std::ldexp(1.0, -Bias)) {
      Store(bytes, 1, 0, negative);
    } else {
      std::memset(bytes, 0, Real48Size);
    }
    return true;
  }
  Store(bytes, exponent, kept & ((uint64_t{1} << FractionBits) - 1), negative);
  return true;
}
