// What the tests of the dialogs' records share: a value packs into exactly the bytes the
// dialog's layout gives, and those bytes unpack into a value that packs into them again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

template <class TRecord>
void ExpectRecordBytes(const TRecord& value, const std::vector<uint8_t>& bytes) {
  ASSERT_EQ(bytes.size(), TRecord::RecordSize);
  typename TRecord::TBytes packed = value.ToBytes();
  EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.end()), bytes);
  std::vector<uint8_t> unpacked = bytes;  // FromBytes of a record with a string takes its reference
  EXPECT_EQ(TRecord::FromBytes(unpacked.data()).ToBytes(), packed);
}

template <class TRecord>
struct TRecordCase {
  TRecord Value;
  std::vector<uint8_t> Bytes;
};

template <class TRecord>
void ExpectRecordBytes(const std::vector<TRecordCase<TRecord>>& cases) {
  for (const TRecordCase<TRecord>& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Bytes));
    ExpectRecordBytes(c.Value, c.Bytes);
  }
}
