// The 6-byte real numbers of the parameter table files.
//
// Byte 0 is the binary exponent biased by 129 (0 means the value 0); bytes 1..5 hold the mantissa,
// least significant byte first, with the sign in bit 7 of byte 5 and a 39-bit fraction f in the
// rest: value = (-1)^sign * (1 + f / 2^39) * 2^(exponent - 129). 100.0 is 87 00 00 00 00 48.
#pragma once

#include <array>
#include <cstdint>

constexpr int Real48Size = 6;
using TReal48 = std::array<uint8_t, Real48Size>;

// Exact: every 6-byte real is a double.
double Real48ToDouble(const uint8_t* bytes);

// The nearest 6-byte real (ties to an even fraction). Magnitudes below the smallest 6-byte real
// become 0. Returns false, leaving the bytes alone, for infinities, NaN and magnitudes beyond the
// largest one (about 1.7e38).
bool DoubleToReal48(double value, uint8_t* bytes);
