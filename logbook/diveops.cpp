/*
 * Converts two dialog records to and from bytes, changes dives in place, selects dives by a filter
 * and turns bit fields into display texts. ShiftTimes finds dives by arithmetic on their numbers,
 * so it depends on the consecutive numbering that Renumber gives. BuildFilteredLogbook asks
 * FilterSelects about each dive and clones the accepted ones into a new logbook. The type and
 * activity texts pass through WithoutTilde, while the flag texts are used as they stand.
 */
#include "logbook/diveops.h"

#include <algorithm>

#include "language/langstrings.h"
#include "logbook/diveblock.h"
#include "resources/lang/qd/texts.h"

TTimeShiftRecord::TBytes TTimeShiftRecord::ToBytes() const {
  TBytes b{};
  // The argument order is the byte layout, so FromBytes must list the same fields in the same
  // order.
  PutWords(b.data(), Shift, Earlier, FromNumber, ToNumber);
  return b;
}

TTimeShiftRecord TTimeShiftRecord::FromBytes(const uint8_t* record) {
  TTimeShiftRecord shift;
  GetWords(record, shift.Shift, shift.Earlier, shift.FromNumber, shift.ToNumber);
  return shift;
}

// The dates lie at 0 and 4, the five words at 8 to 17 and the reference at 18. A call with a text
// makes a new reference, which stays alive until FromBytes or another owner releases it.
TFilterRecord::TBytes TFilterRecord::ToBytes() const {
  TBytes b{};
  PutU32(&b[0], static_cast<uint32_t>(DateFrom));
  PutU32(&b[4], static_cast<uint32_t>(DateTo));
  PutWords(&b[8], DepthOn, DepthMin, DepthMax, TypeMask, ActivityMask);
  PutU32(&b[18], NewStringRef(ActivityText));
  return b;
}

TFilterRecord TFilterRecord::FromBytes(uint8_t* record) {
  TFilterRecord filter;
  filter.DateFrom = static_cast<int32_t>(GetU32(record));
  filter.DateTo = static_cast<int32_t>(GetU32(record + 4));
  GetWords(record + 8, filter.DepthOn, filter.DepthMin, filter.DepthMax, filter.TypeMask, filter.ActivityMask);
  filter.ActivityText = GetRecordString(record + 18);
  // The text is copied out first, as the reference ends here. Zeroing the field then keeps the
  // same bytes from naming a released reference.
  ReleaseStringRef(GetU32(record + 18));
  PutU32(record + 18, 0);
  return filter;
}

void Renumber(TLogbook& logbook, int16_t first) {
  int16_t number = first;
  logbook.ForEach([&number](TDive* dive) { dive->DiveNumber = number++; });
}

namespace {
// Floor division and modulo, so that the minutes stay in 0..1439 for negative times.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

bool ShiftTimes(TLogbook& logbook, const TTimeShiftRecord& shift, int focusedIndex) {
  const TDive* focused = logbook.At(focusedIndex);
  if (focused == nullptr || shift.Shift == static_cast<uint16_t>(NoValue)) return false;
  // Example: a focused dive with number 12 at index 2 gives offset 10, so the numbers 11 to 12
  // mean the indices 1 to 2.
  int offset = focused->DiveNumber - focusedIndex;
  int from = shift.FromNumber - offset, to = shift.ToNumber - offset;
  // Both ends are checked before the loop, so a refused range leaves no dive half shifted.
  if (to < 0 || to >= logbook.Count() || from < 0 || shift.ToNumber < shift.FromNumber) return false;
  for (int i = from; i <= to; ++i) {
    TDive* dive = logbook.At(i);
    if (dive->StartTime == static_cast<uint16_t>(NoValue)) continue;
    // The sum is taken in 16-bit signed arithmetic, as the fields are.
    int16_t t = static_cast<int16_t>(shift.Earlier ? dive->StartTime - shift.Shift : dive->StartTime + shift.Shift);
    // Example: 00:10 moved 30 minutes earlier gives t = -20 and carry -1, hence 1420 (23:40) on
    // the day before. Plain division would give carry 0 and leave a negative time.
    int carry = FloorDiv(t, 1440);
    dive->StartTime = static_cast<uint16_t>(t - carry * 1440);
    dive->Date += carry;
  }
  return true;
}

namespace {
// Only a to z change; other bytes, accented letters included, must match exactly.
std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

// The conditions are joined by "and", and a zero mask, a zero DepthOn or an empty text switches
// its condition off.
bool FilterSelects(const TFilterRecord& f, const TDive& d) {
  if (d.Date < f.DateFrom || d.Date > f.DateTo) return false;
  // A missing depth is NoValue, the largest signed 16-bit number, so it is never below DepthMax
  // and the dive is refused.
  if (f.DepthOn != 0 && !(f.DepthMin < d.MaxDepth && d.MaxDepth < f.DepthMax)) return false;
  for (int shift : {2, 4, 6, 8}) {
    // Each two-bit group is compared as a value, not bit by bit: wanted 1 refuses a dive that has
    // 2. Bits 0 and 1 are not compared.
    unsigned wanted = (f.TypeMask >> shift) & 3;
    if (wanted != 0 && ((d.DiveType >> shift) & 3) != wanted) return false;
  }
  // The dive needs every wanted activity: mask 0b110 refuses 0b101, which lacks bit 1.
  if ((d.Activities & f.ActivityMask) != f.ActivityMask) return false;
  if (!f.ActivityText.empty()) {
    if (d.ActivityText.empty()) return false;
    if (AsciiUpper(d.ActivityText).find(AsciiUpper(f.ActivityText)) == std::string::npos) return false;
  }
  return true;
}

std::unique_ptr<TLogbook> BuildFilteredLogbook(const TLogbook& logbook, const TFilterRecord& filter) {
  auto filtered = std::make_unique<TLogbook>(100, 25);
  filtered->ComputerId = logbook.ComputerId;
  // Set before the inserts, so the notice is in place when the first copy goes in.
  filtered->TwinDiveNotice = logbook.TwinDiveNotice;
  logbook.ForEach([&](const TDive* dive) {
    if (FilterSelects(filter, *dive)) filtered->Insert(dive->Clone());
  });
  return filtered;
}

std::string WithoutTilde(const std::string& s) {
  std::string out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return c != '~'; });
  return out;
}

namespace {
// A dive type string: without "~", cut at its first character 255.
std::string TypeString(int number) {
  std::string s = WithoutTilde(GetStr(number));
  size_t cut = s.find('\xFF');
  return cut == std::string::npos ? s : s.substr(0, cut);
}

void Join(std::string& text, const std::string& part) {
  if (!text.empty()) text += ", ";
  text += part;
}
}  // namespace

// A group with the value 0 or 3 adds nothing. Example: 0x01A4 has 1 at bit 8, 1 at bit 2, 2 at bit
// 4 and 2 at bit 6, which gives nitrox, shore, night and sea.
std::string DiveTypeText(uint16_t diveType) {
  std::string text;
  if (((diveType >> 8) & 3) == 1) Join(text, TypeString(StrNitroxDive));
  unsigned a = (diveType >> 2) & 3, b = (diveType >> 4) & 3, c = (diveType >> 6) & 3;
  if (a == 1) Join(text, TypeString(StrShore));
  if (a == 2) Join(text, TypeString(StrBoat));
  if (b == 1) Join(text, TypeString(StrDay));
  if (b == 2) Join(text, TypeString(StrNight));
  if (c == 1) Join(text, TypeString(StrFreshWater));
  if (c == 2) Join(text, TypeString(StrSea));
  return text;
}

std::string WholeActivitiesText(uint16_t activities, const std::string& activityText) {
  std::string text;
  for (int bit = 0; bit < 12; ++bit)
    if (activities & (1u << bit)) text += WithoutTilde(GetStr(StrFirstActivity + bit)) + ", ";
  // Each name has left a ", " behind it: the free text follows the last one, and without a free
  // text that last one is cut off.
  if (!activityText.empty()) text += activityText;
  else if (text.size() >= 2) text.erase(text.size() - 2);
  return text;
}

std::string ActivitiesText(uint16_t activities, const std::string& activityText) {
  return WholeActivitiesText(activities, activityText).substr(0, 60);
}

std::string ComputerFlagsText(uint16_t flags) {
  std::string text;
  // The strings are numbered by place in this table, not by bit: bit 3 takes StrFirstFlag + 1.
  // They bring their own two-character separator, so the last one is cut below.
  const int bits[4] = {0, 3, 4, 5};
  for (int i = 0; i < 4; ++i)
    if (flags & (1u << bits[i])) text += GetStr(StrFirstFlag + i);
  return text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
}
