/*
 * Checks the 6-byte real conversions against byte patterns worked out by hand, then at rounding
 * ties, over random byte patterns and at both ends of the range. Most checks encode through one
 * helper that also expects success; the refusals call the converter directly so that they can look
 * at the buffer afterwards.
 */
#include "profile/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TReal48 Encode(double v) {
  TReal48 r{};
  EXPECT_TRUE(DoubleToReal48(v, r.data())) << v;
  return r;
}

// For example, -2.5 is -(1 + 0.25) * 2^1: the exponent byte is 129 + 1 = 0x82, and the top byte
// joins 0x20 for the quarter with 0x80 for the sign.
TEST(Real48, HandComputedPatterns) {
  struct {
    double value;
    TReal48 bytes;
  } cases[] = {
      {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      // 0.1 = 1.6 * 2^-4; 0.6 * 2^39 = 0x4CCCCCCCCC.CC.. rounds up to ...CD.
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      // Smallest and largest magnitudes.
      {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
      {std::ldexp(2.0 - std::ldexp(1.0, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.value), c.bytes) << c.value;
    if (c.value != 0.1) {
      EXPECT_EQ(Real48ToDouble(c.bytes.data()), c.value) << c.value;
    }
  }
  const TReal48 tenth = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
  // At 2^-4 one fraction step is 2^-43, so rounding to nearest errs by at most half of that,
  // 2^-44.
  EXPECT_NEAR(Real48ToDouble(tenth.data()), 0.1, std::ldexp(1.0, -44));
}

TEST(Real48, ExponentZeroIsZeroWhateverTheMantissa) {
  const TReal48 junk = {0x00, 0x12, 0x34, 0x56, 0x78, 0xFF};
  EXPECT_EQ(Real48ToDouble(junk.data()), 0.0);
  EXPECT_EQ(Encode(-0.0), (TReal48{}));
}

TEST(Real48, RoundsToNearestWithTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);  // one fraction step at exponent 0
  struct {
    double value;
    uint8_t lowByte;  // byte 1, the least significant fraction bits
    uint8_t exponent;
  } cases[] = {
      {1 + ulp / 2, 0x00, 0x81},           // tie, even stays
      {1 + 3 * ulp / 2, 0x02, 0x81},       // tie, odd goes up
      {1 + ulp / 2 + ulp / 8, 0x01, 0x81}, // above the tie
      {1 + ulp / 2 - ulp / 8, 0x00, 0x81}, // below the tie
      {2 - ulp / 4, 0x00, 0x82},           // carries into the exponent: 2.0
  };
  for (const auto& c : cases) {
    TReal48 r = Encode(c.value);
    EXPECT_EQ(r[1], c.lowByte) << c.value;
    EXPECT_EQ(r[0], c.exponent) << c.value;
  }
  EXPECT_EQ(Real48ToDouble(Encode(2 - ulp / 4).data()), 2.0);
}

TEST(Real48, EveryRealRoundTripsExactly) {
  std::mt19937_64 random(48);
  for (int k = 0; k < 20000; ++k) {
    TReal48 r;
    for (auto& b : r) b = static_cast<uint8_t>(random());
    // Any pattern with exponent byte 0 decodes to 0, which encodes as all zeros, so only that form
    // can round trip.
    if (r[0] == 0) r = {};
    double v = Real48ToDouble(r.data());
    EXPECT_EQ(Encode(v), r);
  }
}

TEST(Real48, OutOfRangeValues) {
  TReal48 r = {1, 2, 3, 4, 5, 6};
  const TReal48 untouched = r;
  EXPECT_FALSE(DoubleToReal48(std::numeric_limits<double>::infinity(), r.data()));
  EXPECT_FALSE(DoubleToReal48(std::nan(""), r.data()));
  EXPECT_FALSE(DoubleToReal48(std::ldexp(1.0, 127), r.data()));
  // This lies below 2^127 but within half a step of it, so rounding carries the exponent to 256,
  // which does not fit in a byte.
  EXPECT_FALSE(DoubleToReal48(-std::ldexp(2.0 - std::ldexp(1.0, -42), 126), r.data()));  // rounds beyond the largest
  EXPECT_EQ(r, untouched);
  // Below the smallest real: the nearer of 0 and 2^-128, a tie going to 0.
  EXPECT_EQ(Encode(std::ldexp(1.0, -129)), (TReal48{}));
  // 1.5 * 2^-129 is three quarters of the smallest real, so it rounds up to it; the next line
  // shows that the sign survives.
  EXPECT_EQ(Encode(std::ldexp(1.5, -129)), (TReal48{0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Encode(-std::ldexp(1.5, -129)), (TReal48{0x01, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(Encode(std::ldexp(1.0, -140)), (TReal48{}));
  EXPECT_EQ(Encode(std::numeric_limits<double>::denorm_min()), (TReal48{}));
}

}  // namespace
