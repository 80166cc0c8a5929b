/*
 * Turns a downloaded memory image into dives of a logbook. DecodeImage settles whose computer the
 * logbook belongs to, then runs WalkMemory or WalkRecords depending on the image kind, and
 * renumbers at the end. Both walks treat an entry the same way: TWalk::Taken decides, Make
 * decodes, the walk attaches the profile and Insert hands the dive to the logbook. In the memory
 * walk the profiles lie apart from the entries, so entries and ring markers must advance in step.
 */
#include "link/decode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "language/units.h"
#include "link/markers.h"
#include "logbook/diveops.h"

namespace {

constexpr int32_t SecondsPerDay = 86400;

// Two decimal digits, one per nibble: 0x45 gives 45. Nibbles above 9 are not rejected, so 0xFF
// gives 165.
int Bcd(uint8_t x) { return (x >> 4) * 10 + (x & 15); }

bool IsNitroxModel(uint8_t model) { return (model >> 4) == 0xF; }

// The decisions that pick the entries to take.
class TWalk {
 public:
  // Last is fixed before the walk inserts anything, so dives added on the way do not move the
  // limit that NewDivesOnly compares with.
  TWalk(TLogbook& logbook, const TDecodeContext& context) : Logbook(logbook), Context(context) {
    Last = logbook.Count() > 0 ? logbook.At(logbook.Count() - 1) : nullptr;
  }

  // A zero clock marks an empty slot. The LogTime search also sees dives inserted earlier in the
  // same walk, so two entries with equal clocks yield one dive.
  bool Taken(const uint8_t* entry, uint8_t model) const {
    uint32_t clock = ReadBE32(entry + EntryClock);
    if (clock == 0) return false;
    int32_t logTime = static_cast<int32_t>(clock);
    if (Logbook.FirstThat([&](const TDive* d) { return d->LogTime == logTime; })) return false;
    if (Context.NewDivesOnly && Last) {
      TDive probe;
      DecodeLogEntry(entry, model, Context, probe);
      // The same minute as the last dive still counts as new; a repeat of that very dive has
      // already been caught by its LogTime.
      bool notEarlier = probe.Date > Last->Date || (probe.Date == Last->Date && probe.StartTime >= Last->StartTime);
      if (!notEarlier) return false;
    }
    return true;
  }

  std::unique_ptr<TDive> Make(const uint8_t* entry, uint8_t model) const {
    auto dive = std::make_unique<TDive>();
    DecodeLogEntry(entry, model, Context, *dive);
    return dive;
  }

  bool Insert(std::unique_ptr<TDive> dive, TDecodeResult& result) {
    if (!Logbook.Insert(std::move(dive))) return false;  // full: the dive is skipped
    ++result.Inserted;
    return true;
  }

 private:
  TLogbook& Logbook;
  const TDecodeContext& Context;
  const TDive* Last;
};

// Advances p to the next marker of the ring.
size_t NextMarker(const TMemoryImage& image, size_t p) {
  // Steps before it looks, so a marker at p itself is passed over. The loop ends only if the ring
  // holds a 0xFF, which WalkMemory ensures by writing one before the first call.
  do {
    p = (p + 1) % ProfileRingSize;
  } while (image[p] != 0xFF);
  return p;
}

// Leaves p on the marker that opens the block, not on the one that closes it, because the closing
// marker also opens the next block. Two adjacent markers give an empty block.
std::unique_ptr<TProfileBlock> CutProfile(const TMemoryImage& image, size_t& p) {
  p = NextMarker(image, p);
  auto block = std::make_unique<TProfileBlock>();
  for (size_t q = (p + 1) % ProfileRingSize; image[q] != 0xFF; q = (q + 1) % ProfileRingSize)
    block->Bytes.push_back(image[q]);
  return block;
}

void WalkMemory(TMemoryImage& image, TWalk& walk, TDecodeResult& result) {
  // Just past the newest byte; the first marker found from here on opens the oldest profile.
  size_t p = (RingPointer(image) + 1) % ProfileRingSize;
  image[p] = 0xFF;  // closes the newest profile
  uint8_t next = image[NextSlotAddress];
  uint8_t counter = image[ProfileCounterAddress];
  // First slot with a profile. Next slot 5 and counter 3 give (5 + 37 - 3) % 37 = 2, so slots 2, 3
  // and 4 have one.
  uint8_t a = static_cast<uint8_t>((next + LogSlots - counter) % LogSlots);  // a negative remainder wraps to a byte
  // The second test covers a range that wraps past the last slot: next 1 and counter 3 give a =
  // 35, hence slots 35, 36 and, below 35 + 3 - 37 = 1, slot 0.
  auto hasProfile = [&](int s) { return (a <= s && s < a + counter) || s < a + counter - LogSlots; };
  uint8_t model = image[ModelCodeAddress];
  for (int i = 0; i < LogSlots; ++i) {
    // Begins at the slot to be overwritten next, which is the oldest, so entries come in the same
    // order as the blocks in the ring.
    int s = (next + i) % LogSlots;
    const uint8_t* entry = &image[LogEntryAddress(s)];
    bool profile = hasProfile(s);
    if (walk.Taken(entry, model)) {
      std::unique_ptr<TDive> dive = walk.Make(entry, model);
      if (profile) {
        dive->Profile = CutProfile(image, p);
        MarkNitroxDive(*dive, model);
      }
      walk.Insert(std::move(dive), result);
    } else if (profile) {
      // A skipped entry still uses up its block; without this step later dives would get the
      // profile of an earlier one.
      p = NextMarker(image, p);
    }
  }
}

void WalkRecords(const TMemoryImage& image, TWalk& walk, TDecodeResult& result) {
  // The length comes from the image, so it is capped at the buffer size.
  size_t length = std::min<size_t>(image.Length(), image.Bytes.size());
  if (length < 2) return;
  size_t end = length - 2;  // the checksum follows the records
  for (size_t o = FirstRecordOffset; o < end;) {
    // A record that runs past the image is damaged: the walk ends there.
    if (o + RecordHeaderSize > end) break;
    size_t n = image[o + RecordProfileLength] | (image[o + RecordProfileLength + 1] << 8);
    size_t profile = o + RecordHeaderSize;
    if (profile + n > end) break;
    uint8_t model = image[o + RecordModelCode];
    const uint8_t* entry = &image.Bytes[o + RecordLogEntry];
    if (walk.Taken(entry, model)) {
      std::unique_ptr<TDive> dive = walk.Make(entry, model);
      if (n > 0) {
        dive->Profile = std::make_unique<TProfileBlock>();
        dive->Profile->Bytes.assign(image.Bytes.begin() + static_cast<long>(profile),
                                    image.Bytes.begin() + static_cast<long>(profile + n));
      }
      walk.Insert(std::move(dive), result);
    }
    // Moves on by the record's own size whether or not the dive was taken; the header alone makes
    // every step forward.
    o = profile + n;
  }
}

}  // namespace


int32_t ImageSerialNumber(const TMemoryImage& image) {
  size_t at = image.Kind == KindRecords ? FirstRecordOffset + RecordSerialNumber : SerialNumberAddress;
  // The cast makes the low word signed: bytes 1, 0x80, 0x00 give 65536 - 32768 = 32768.
  int32_t word = static_cast<int16_t>((image[at + 1] << 8) | image[at + 2]);
  return static_cast<int32_t>(image[at]) * 65536 + word;
}

void DecodeLogEntry(const uint8_t* e, uint8_t model, const TDecodeContext& context, TDive& dive) {
  uint8_t flags = e[EntryFlags], pressure = e[EntryPressureUsed];
  bool repetitive = (flags & EntryRepetitive) != 0;
  dive.AltitudeClass = static_cast<uint8_t>((flags >> EntryAltitudeShift) + 1);
  dive.ComputerFlags = flags;
  dive.SurfaceInterval =
      repetitive ? static_cast<int16_t>(Bcd(e[EntrySurfaceHours]) * 60 + Bcd(e[EntrySurfaceMinutes])) : NoValue;
  dive.DiveType = repetitive ? 2 : 1;
  dive.ModelFlags = model;
  dive.DiveTime = static_cast<int16_t>(((flags & EntryHundreds) ? 100 : 0) + Bcd(e[EntryDiveTime]));
  int kind = model % 16;
  // These model kinds get no pressure drop, and a zero reading is treated as absent too.
  if (kind == 11 || kind == 13 || kind == 14 || kind == 15 || pressure == 0) {
    dive.PressureDrop = NoValue;
    dive.ModelFlags |= ModelFlagNoPressure;
  } else if (kind == 12) {
    // 176/128 bar per unit: the largest readings would not fit the field; they stop at 327 bar.
    long bar = Nearest(pressure * 176.0 / 128.0);
    dive.PressureDrop = static_cast<int16_t>(std::min(bar, 327L) * 100);
  } else {
    dive.PressureDrop = static_cast<int16_t>(pressure * 100);
  }
  // The factor is 1000/4096, so a raw 0x1000 becomes 1000 cm.
  dive.MaxDepth = static_cast<int16_t>(Nearest(((e[EntryMaxDepth] << 8) | e[EntryMaxDepth + 1]) * 0.244140625));
  dive.LogTime = static_cast<int32_t>(ReadBE32(e + EntryClock));
  dive.WaterTemp = static_cast<int16_t>(e[EntryWaterTemp] * 25);

  // Half-seconds back from the download, minutes truncated toward zero.
  int32_t d = static_cast<int32_t>(context.Clock - static_cast<uint32_t>(dive.LogTime));
  int32_t h = d / 2;
  int32_t r = h % SecondsPerDay;
  // At noon, an entry 7200 half-seconds old gives (43200 - 3600) / 60 = 660, which is 11:00. As r
  // stays within a day either way, one carry below is enough for a Time within the day.
  int32_t minutes = (context.Time - r) / 60;
  dive.Date = context.Date - h / SecondsPerDay;
  if (minutes < 0) {
    minutes += 1440;
    dive.Date -= 1;
  } else if (minutes >= 1440) {
    // An entry stamped after the download clock (no working computer writes one) lies in the
    // future; carry the whole day so that the start time stays a time of day.
    minutes -= 1440;
    dive.Date += 1;
  }
  dive.StartTime = static_cast<uint16_t>(minutes);
}

void MarkNitroxDive(TDive& dive, uint8_t model) {
  if (!dive.Profile || !IsNitroxModel(model)) return;
  // Block offset 25 (the mix index) exists only in a block that long.
  const auto& bytes = dive.Profile->Bytes;
  // Adds the flag to the 1 or 2 already in DiveType instead of replacing it.
  if (bytes.size() >= 24 && (bytes[23] & 0x0F) != 0) dive.DiveType |= DiveTypeNitrox;
}

TDecodeResult DecodeImage(TMemoryImage& image, TLogbook& logbook, const TDecodeContext& context) {
  TDecodeResult result;
  // A kind-0xC6 image without records carries no serial number: the bytes where it would be are
  // the checksum and what lies past the image.
  if (image.Kind == KindRecords && image.Length() < FirstRecordOffset + SerialNumberSize + 2) {
    result.Modified = true;
    return result;
  }
  int32_t serial = ImageSerialNumber(image);
  if (logbook.ComputerId != 0 && logbook.ComputerId != serial && logbook.Count() > 0) {
    // Without a callback the answer counts as No. The question is put before ComputerId or any
    // dive is touched, so declining leaves the logbook as it was.
    if (!context.ConfirmOtherComputer || !context.ConfirmOtherComputer()) {
      result.Declined = true;
      return result;
    }
  }
  logbook.ComputerId = serial;
  int16_t first = 1;
  if (logbook.Count() > 0) {
    // Read before the walk changes the logbook; Renumber counts on from this number even if
    // nothing was inserted.
    first = logbook.At(0)->DiveNumber;
  } else if (context.AskFirstNumber) {
    first = context.AskFirstNumber();
  }
  result.Modified = true;
  TWalk walk(logbook, context);
  if (image.Kind == KindRecords) {
    WalkRecords(image, walk, result);
  } else {
    WalkMemory(image, walk, result);
  }
  Renumber(logbook, first);
  return result;
}
