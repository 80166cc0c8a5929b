/*
 * Checks the byte encoding of streams in memory: values are written, the raw bytes compared, and
 * the stream rewound with Seek before reading back, since reads and writes share one position. Two
 * small classes serve as objects, one registered by the test that uses it and one never
 * registered.
 */
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

namespace {

class TPoint : public TStreamable {
 public:
  int16_t X = 0;
  std::string Name;
  uint16_t StreamType() const override { return 900; }
  void Store(TStream& s) const override {
    s.WriteI16(X);
    s.WriteStr(Name);
  }
  static std::unique_ptr<TStreamable> Load(TStream& s) {
    auto p = std::make_unique<TPoint>();
    p->X = s.ReadI16();
    p->Name = s.ReadStr();
    return p;
  }
};

// Stores like TPoint, but under a number that has no load function, so Put must refuse it.
class TUnregistered : public TPoint {
 public:
  uint16_t StreamType() const override { return 901; }
};

TEST(Stream, IntegersAreLittleEndianAndStringsCounted) {
  TMemoryStream s;
  s.WriteU16(0x1234);
  s.WriteI32(-2);
  s.WriteStr("ab");
  s.WriteStr("");
  s.WriteStr(std::string(300, 'x'));
  EXPECT_EQ(std::vector<uint8_t>(s.Data.begin(), s.Data.begin() + 11),
            (std::vector<uint8_t>{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 2, 'a', 'b', 0, 255}));
  // The first 11 bytes are 2 + 4 for the integers, 3 for "ab", 1 for the empty string and the
  // length byte 255; of the 300 characters 255 follow.
  EXPECT_EQ(s.Data.size(), 11u + 255u);
  s.Seek(0);
  EXPECT_EQ(s.ReadU16(), 0x1234);
  EXPECT_EQ(s.ReadI32(), -2);
  EXPECT_EQ(s.ReadStr(), "ab");
  EXPECT_EQ(s.ReadStr(), "");
  EXPECT_EQ(s.ReadStr().size(), 255u);
  EXPECT_TRUE(s.Ok());
}

TEST(Stream, ObjectsByRegisteredTypeAndNil) {
  RegisterType(900, &TPoint::Load);
  TMemoryStream s;
  TPoint p;
  p.X = -7;
  p.Name = "reef";
  s.Put(&p);
  s.Put(nullptr);
  EXPECT_EQ(s.Data[0], 0x84);  // 900 = 0x384
  EXPECT_EQ(s.Data[1], 0x03);
  s.Seek(0);
  auto back = s.GetAs<TPoint>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->X, -7);
  EXPECT_EQ(back->Name, "reef");
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_TRUE(s.Ok());

  TUnregistered u;
  TMemoryStream out;
  out.Put(&u);
  EXPECT_EQ(out.Status, stPutError);
}

TEST(Stream, ErrorsStickAndReadsAfterThemGiveZeros) {
  TMemoryStream s(std::vector<uint8_t>{0x01, 0x02, 0x03});
  EXPECT_EQ(s.ReadU16(), 0x0201);
  EXPECT_EQ(s.ReadU16(), 0x0003);  // short read: the missing byte is zero
  EXPECT_EQ(s.Status, stReadError);
  EXPECT_EQ(s.ErrorMessage(), "at byte 3: unexpected end of file");
  s.Seek(0);
  // Moving the position does not clear the error, so this gives 0 although the byte there is 1.
  EXPECT_EQ(s.ReadU8(), 0);  // stays in error until reset
  s.Reset();
  s.Seek(0);
  EXPECT_EQ(s.ReadU8(), 1);

  // Little-endian 0x3039, which is 12345, a type that is not registered.
  TMemoryStream unknown(std::vector<uint8_t>{0x39, 0x30});
  EXPECT_EQ(unknown.Get(), nullptr);
  EXPECT_EQ(unknown.Status, stGetError);
  EXPECT_NE(unknown.ErrorText.find("12345"), std::string::npos);
}

TEST(Stream, FixedStringFields) {
  TMemoryStream s;
  s.WriteFixedStr("NONAME.LOG", 80);
  ASSERT_EQ(s.Data.size(), 80u);
  EXPECT_EQ(s.Data[0], 10);
  s.Seek(0);
  EXPECT_EQ(s.ReadFixedStr(80), "NONAME.LOG");
  TMemoryStream bad(std::vector<uint8_t>{200, 'a', 'b', 'c'});  // a length beyond its field
  EXPECT_EQ(bad.ReadFixedStr(4), "abc");
}

}  // namespace
