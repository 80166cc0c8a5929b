/*
 * Packs part of a dive into a flat byte block and back, with each string replaced by a 32-bit
 * reference into one table for the whole program. DiveToBlock makes the references, and they hold
 * their strings until ReleaseBlock, or until BlockToDive, which calls it at its end. Dive number,
 * log time, model flags and profile are not in the block, so BlockToDive leaves them as they are
 * in the dive. Copying a block copies the references, not the strings.
 */
#include "logbook/diveblock.h"

#include <map>

namespace {
std::map<uint32_t, std::string>& Refs() {
  static std::map<uint32_t, std::string> refs;
  return refs;
}
uint32_t NextRef = 1;
const std::string Nil;

// Offsets of the string fields in the block.
constexpr size_t Text1At = 6, Text2At = 10, ActivityTextAt = 35, Text3At = 39, Text4At = 43;
}  // namespace

uint32_t NewStringRef(const std::string& s) {
  if (s.empty()) return 0;
  // 0 stands for the empty string, so the counter skips it when it wraps after 0xFFFFFFFF.
  if (NextRef == 0) NextRef = 1;
  uint32_t ref = NextRef++;
  Refs()[ref] = s;
  return ref;
}

// The result refers to the string inside the table and is valid until that number is released; an
// unknown number gives Nil.
const std::string& StringOfRef(uint32_t ref) {
  auto found = Refs().find(ref);
  return found == Refs().end() ? Nil : found->second;
}

void ReleaseStringRef(uint32_t ref) { Refs().erase(ref); }

std::string GetRecordString(const uint8_t* field) { return StringOfRef(GetU32(field)); }

// The field must hold 0 or its own live reference, because that one is dropped before the new
// string is stored.
void SetRecordString(uint8_t* field, const std::string& s) {
  ReleaseStringRef(GetU32(field));
  PutU32(field, NewStringRef(s));
}

std::vector<uint8_t> DiveToBlock(const TDive& d) {
  std::vector<uint8_t> b(DiveBlockSize, 0);
  uint8_t* p = b.data();
  PutU32(p + 0, static_cast<uint32_t>(d.Date));
  PutU16(p + 4, d.StartTime);
  PutU32(p + Text1At, NewStringRef(d.Text1));
  PutU32(p + Text2At, NewStringRef(d.Text2));
  p[14] = d.AltitudeClass;
  PutU16(p + 15, static_cast<uint16_t>(d.SurfaceInterval));
  p[17] = d.Choice2;
  PutU16(p + 18, static_cast<uint16_t>(d.Value2));
  p[20] = d.Choice3;
  PutU16(p + 21, static_cast<uint16_t>(d.TankVolume));
  PutU16(p + MaxDepthAt, static_cast<uint16_t>(d.MaxDepth));
  PutU16(p + 25, static_cast<uint16_t>(d.DiveTime));
  PutU16(p + 27, static_cast<uint16_t>(d.WaterTemp));
  PutU16(p + 29, static_cast<uint16_t>(d.PressureDrop));
  PutU16(p + 31, d.DiveType);
  PutU16(p + 33, d.Activities);
  PutU32(p + ActivityTextAt, NewStringRef(d.ActivityText));
  PutU32(p + Text3At, NewStringRef(d.Text3));
  PutU32(p + Text4At, NewStringRef(d.Text4));
  PutU16(p + 47, d.ComputerFlags);
  return b;
}

void BlockToDive(std::vector<uint8_t>& b, TDive& d) {
  const uint8_t* p = b.data();
  d.Date = static_cast<int32_t>(GetU32(p + 0));
  d.StartTime = GetU16(p + 4);
  d.Text1 = GetRecordString(p + Text1At);
  d.Text2 = GetRecordString(p + Text2At);
  d.AltitudeClass = p[14];
  d.SurfaceInterval = static_cast<int16_t>(GetU16(p + 15));
  d.Choice2 = p[17];
  d.Value2 = static_cast<int16_t>(GetU16(p + 18));
  d.Choice3 = p[20];
  d.TankVolume = static_cast<int16_t>(GetU16(p + 21));
  d.MaxDepth = static_cast<int16_t>(GetU16(p + MaxDepthAt));
  d.DiveTime = static_cast<int16_t>(GetU16(p + 25));
  d.WaterTemp = static_cast<int16_t>(GetU16(p + 27));
  d.PressureDrop = static_cast<int16_t>(GetU16(p + 29));
  d.DiveType = GetU16(p + 31);
  d.Activities = GetU16(p + 33);
  d.ActivityText = GetRecordString(p + ActivityTextAt);
  d.Text3 = GetRecordString(p + Text3At);
  d.Text4 = GetRecordString(p + Text4At);
  d.ComputerFlags = GetU16(p + 47);
  // The strings have been copied out by now, so their references can go.
  ReleaseBlock(b);
}

void ReleaseBlock(std::vector<uint8_t>& b) {
  for (size_t at : {Text1At, Text2At, ActivityTextAt, Text3At, Text4At}) {
    ReleaseStringRef(GetU32(b.data() + at));
    // With zeros left behind, a second release does nothing and the fields read as empty.
    PutU32(b.data() + at, 0);
  }
}
