/*
 * Turns a scenario's dives into the bytes that the simulated computer stores or sends. Each dive
 * becomes a fixed-size log entry and, where it has one, a profile block. The memory image places
 * these in two rings, with the pointers and counter that let a reader find the newest; the record
 * image lists them one after another under headers. In the profile ring 0xFF marks the start of a
 * block, so values inside a block are kept at 0xFE or below. Both images get their checksum last,
 * because it covers what was written before.
 */
#include "tools/divesim/image_builder.h"

#include <algorithm>
#include <cmath>

#include "link/memimage.h"

namespace {

// Keeps the last two decimal digits: 47 gives 0x47 and 125 gives 0x25, so a caller must store the
// hundreds elsewhere.
uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }
// Caps at 0xFE: a value that would come out as 0xFF loses one step instead of reading as a block
// separator.
uint8_t NoMarker(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 0xFE)); }

void PutBE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Readings are 20 seconds apart and a begun minute counts as whole: 4 readings are 80 seconds, (80
// + 59) / 60 = 2 minutes.
int DiveMinutes(const TSimDive& d) { return static_cast<int>((d.Depths.size() * 20 + 59) / 60); }

// Seconds before the download at which each dive started.
std::vector<int64_t> StartsBefore(const TScenario& s) {
  std::vector<int64_t> starts;
  for (size_t i = 0; i < s.Dives.size(); ++i) {
    const TSimDive& d = s.Dives[i];
    int64_t start;
    // An explicit time wins; otherwise the first dive lies seven days back and each later one
    // follows the dive before it. After a 30 minute dive that began 604800 seconds back, a gap of
    // 120 minutes gives 604800 - 1800 - 7200 = 595800. A result past the download is held at 1
    // second before it.
    if (d.MinutesBefore) {
      start = int64_t{*d.MinutesBefore} * 60;
    } else if (i == 0) {
      start = int64_t{7} * 86400;
    } else {
      int gap = d.SurfaceInterval.value_or(120);
      start = starts.back() - DiveMinutes(s.Dives[i - 1]) * 60 - int64_t{gap} * 60;
    }
    starts.push_back(std::max<int64_t>(start, 1));
  }
  return starts;
}

}  // namespace

std::vector<uint8_t> BuildProfileBlock(const TSimDive& dive, uint8_t model, bool repetitive) {
  std::vector<uint8_t> b;
  b.push_back(NoMarker(static_cast<int>(std::lround(dive.Temperature * 4))));
  for (int i = 0; i < 8; ++i) {
    // Starting tissue pressures: surface saturation, a little more after a recent dive.
    int raw = 3230 + (repetitive ? 400 - 40 * i : 0);
    // Low byte first: 3230 is 0x0C9E and is stored as 9E 0C.
    b.push_back(NoMarker(raw & 0xFF));
    b.push_back(NoMarker(raw >> 8));
  }
  int bubble = repetitive ? 0x0C0 : 0x010, load = repetitive ? 0x300 : 0x080, skin = 0x7C0, tempClass = 3;
  b.push_back(NoMarker(bubble & 0xFF));
  // Two 12-bit values share three bytes, this one holding both upper nibbles: 0x0C0 and 0x300
  // become C0 03 00.
  b.push_back(NoMarker(((bubble >> 8) << 4) | (load >> 8)));
  b.push_back(NoMarker(load & 0xFF));
  b.push_back(NoMarker(skin & 0xFF));
  b.push_back(NoMarker(((skin >> 8) << 4) | tempClass));
  // Models with upper nibble 0xF have a header of 24 bytes, others one of 22.
  if ((model >> 4) == 0xF) {
    b.push_back(repetitive ? 16 : 0);  // CNS x 2
    b.push_back(NoMarker((dive.PpO2 << 4) | dive.Mix));
  }
  std::vector<uint16_t> words;
  for (size_t i = 0; i < dive.Depths.size(); ++i) {
    // The code has 6.4 steps per unit of depth, so 18 gives 115. It fills the upper ten bits of
    // the word, and 1019 is the cap because 1020 << 6 is 0xFF00, whose high byte would be a
    // marker.
    int code = std::clamp(static_cast<int>(std::lround(dive.Depths[i] / 10.0 * 64)), 0, 1019);
    int marks = 0;
    for (auto [at, bits] : dive.Marks)
      if (at == static_cast<int>(i)) marks |= bits & 15;
    words.push_back(static_cast<uint16_t>(code << 6 | marks << 1));
  }
  int classes = 0x10;  // work class 1, bubble class 0
  for (size_t g = 0; g * 3 < words.size(); ++g) {
    int event = classes;
    for (auto [at, value] : dive.Events)
      if (at == static_cast<int>(g)) event = value & 0xFF;
    if (event == 0xFF) event = 0x77;
    // Bits 0x77 carry over to the following groups until another event replaces them, while 0x88
    // holds for one group only: 0x9A is followed by 0x12.
    classes = event & 0x77;
    for (size_t k = 0; k < 3; ++k) {
      size_t i = g * 3 + k;
      if (i >= words.size()) break;
      b.push_back(NoMarker(words[i] >> 8));
      b.push_back(NoMarker(words[i] & 0xFF));
    }
    // The event byte closes a full group of three. Seven readings give two groups of 7 bytes and
    // one bare reading of 2, 16 bytes in all.
    if (g * 3 + 3 <= words.size()) b.push_back(static_cast<uint8_t>(event));
  }
  return b;
}

std::array<uint8_t, LogEntrySize> BuildLogEntry(const TScenario& s, size_t i) {
  const TSimDive& d = s.Dives[i];
  std::vector<int64_t> starts = StartsBefore(s);
  std::array<uint8_t, LogEntrySize> e{};
  // One flag for the hundred plus two BCD digits reach 199 at most: 125 minutes become
  // EntryHundreds and 0x25.
  int minutes = std::min(DiveMinutes(d), 199);
  // The interval must stay below 100 hours to fit two BCD digits of hours; 95 minutes are stored
  // as 01 and 35.
  bool repetitive = d.SurfaceInterval.has_value() && *d.SurfaceInterval < 100 * 60;
  e[EntryFlags] = static_cast<uint8_t>(d.Altitude << EntryAltitudeShift | (minutes >= 100 ? EntryHundreds : 0) |
                                       (repetitive ? EntryRepetitive : 0));
  e[EntryDiveTime] = Bcd(minutes % 100);
  double max = d.Depths.empty() ? 0 : *std::max_element(d.Depths.begin(), d.Depths.end());
  // 409.6 steps per unit, 64 times finer than the profile's code: a depth of 10 gives 4096, stored
  // high byte first as 10 00.
  int raw = std::clamp(static_cast<int>(std::lround(max * 409.6)), 0, 0xFFFF);
  e[EntryMaxDepth] = static_cast<uint8_t>(raw >> 8);
  e[EntryMaxDepth + 1] = static_cast<uint8_t>(raw & 0xFF);
  if (repetitive) {
    e[EntrySurfaceHours] = Bcd(*d.SurfaceInterval / 60);
    e[EntrySurfaceMinutes] = Bcd(*d.SurfaceInterval % 60);
  }
  int pressure = d.PressureUsed;
  if (s.Model % 16 == 12) pressure = static_cast<int>(std::lround(pressure * 128.0 / 176.0));
  e[EntryPressureUsed] = static_cast<uint8_t>(std::clamp(pressure, 0, 255));
  // The clock counts half seconds, so a start 604800 seconds back lies 1209600 ticks before it.
  PutBE32(&e[EntryClock], s.Clock - static_cast<uint32_t>(starts[i] * 2));
  e[EntryWaterTemp] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(d.Temperature * 4)), 0, 255));
  return e;
}

// Call it after the last change to the memory: it sums every byte below ChecksumAddress modulo
// 65536 and stores the sum low byte first.
void SetChecksum(TComputerMemory& m) {
  uint16_t sum = MemoryChecksumStart;
  for (size_t i = 0; i < ChecksumAddress; ++i) sum = static_cast<uint16_t>(sum + m[i]);
  m[ChecksumAddress] = static_cast<uint8_t>(sum & 0xFF);
  m[ChecksumAddress + 1] = static_cast<uint8_t>(sum >> 8);
}

TComputerMemory BuildMemory(const TScenario& s, const TBuildFaults& faults) {
  TComputerMemory m{};
  size_t count = s.Dives.size();
  size_t kept = std::min<size_t>(count, LogSlots);
  size_t firstKept = count - kept;
  int next = s.NextSlot.value_or(static_cast<int>(kept % LogSlots));
  // Oldest kept dive in the slot just after the next one's place backwards.
  for (size_t k = 0; k < kept; ++k) {
    // Adding LogSlots and reducing again is needed because % keeps a negative sign: with next at 2
    // and six dives kept, the oldest gets -4, which becomes LogSlots - 4.
    int slot = ((next - static_cast<int>(kept) + static_cast<int>(k)) % LogSlots + LogSlots) % LogSlots;
    auto e = BuildLogEntry(s, firstKept + k);
    std::copy(e.begin(), e.end(), m.begin() + static_cast<long>(LogEntryAddress(slot)));
  }
  // Profiles of the newest dives that fit, oldest of them first.
  std::vector<std::vector<uint8_t>> blocks;
  size_t used = 0;
  // Goes back from the newest dive and stops at the first without a profile or without room, so
  // the ring holds an unbroken run of the newest dives. Each block costs one byte more for its
  // marker, and at least one byte of the ring stays unused.
  for (size_t i = count; i-- > firstKept;) {
    if (!s.Dives[i].Profile) break;
    bool repetitive = s.Dives[i].SurfaceInterval.has_value();
    std::vector<uint8_t> block = BuildProfileBlock(s.Dives[i], s.Model, repetitive);
    if (used + block.size() + 1 > ProfileRingSize - 1) break;
    used += block.size() + 1;
    blocks.insert(blocks.begin(), std::move(block));
  }
  size_t p = static_cast<size_t>(s.RingStart) % ProfileRingSize;
  // Address of the last byte written, which the ring pointer stores; with no profiles it is the
  // byte before the ring's start.
  size_t last = (p + ProfileRingSize - 1) % ProfileRingSize;
  size_t newestMarker = p;
  for (const auto& block : blocks) {
    newestMarker = p;
    m[p] = 0xFF;
    p = (p + 1) % ProfileRingSize;
    for (uint8_t b : block) {
      m[p] = b;
      last = p;
      p = (p + 1) % ProfileRingSize;
    }
  }
  uint8_t counter = static_cast<uint8_t>(blocks.size());
  // Offset 18 from the marker is byte 17 of the block, inside its header, so this waits until the
  // blocks are in place.
  if (faults.SurplusPair && !blocks.empty() && blocks.back().size() > 18) m[(newestMarker + 18) % ProfileRingSize] = 0xFF;
  if (faults.CounterLow && counter > 0) --counter;

  m[ModelCodeAddress] = s.Model;
  // Entries outside the user settings are ignored, so a scenario cannot overwrite the rings or
  // pointers this way.
  for (auto [address, value] : s.Settings)
    if (address >= 0 && IsUserSettingAddress(static_cast<size_t>(address)))
      m[static_cast<size_t>(address)] = static_cast<uint8_t>(value);
  for (size_t k = 0; k < SerialNumberSize; ++k) m[SerialNumberAddress + k] = static_cast<uint8_t>(s.Serial >> (8 * k));
  m[NextSlotAddress] = static_cast<uint8_t>(next);
  m[ProfileCounterAddress] = counter;
  m[RingPointerAddress] = RingPointerLow(static_cast<uint16_t>(last));
  m[RingPointerAddress + 1] = RingPointerHigh(static_cast<uint16_t>(last));
  PutBE32(&m[ClockAddress], s.Clock);
  SetChecksum(m);
  return m;
}

TResult<std::vector<uint8_t>> BuildRecordsImage(const TScenario& s) {
  std::vector<uint8_t> image(FirstRecordOffset);
  PutBE32(&image[RecordsClockOffset], s.Clock);
  for (size_t i = 0; i < s.Dives.size(); ++i) {
    std::vector<uint8_t> block;
    // A dive without a profile still gets its record, with profile length 0, and does not end the
    // list as it does in the memory's ring.
    if (s.Dives[i].Profile) block = BuildProfileBlock(s.Dives[i], s.Model, s.Dives[i].SurfaceInterval.has_value());
    size_t o = image.size();
    image.resize(o + RecordHeaderSize);
    for (size_t k = 0; k < SerialNumberSize; ++k)
      image[o + RecordSerialNumber + k] = static_cast<uint8_t>(s.Serial >> (8 * k));
    image[o + RecordModelCode] = s.Model;
    auto e = BuildLogEntry(s, i);
    std::copy(e.begin(), e.end(), image.begin() + static_cast<long>(o + RecordLogEntry));
    image[o + RecordProfileLength] = static_cast<uint8_t>(block.size() & 0xFF);
    image[o + RecordProfileLength + 1] = static_cast<uint8_t>(block.size() >> 8);
    image.insert(image.end(), block.begin(), block.end());
  }
  // The length counts the two checksum bytes that are appended below.
  size_t length = image.size() + 2;
  // The receiver refuses a longer image as a failed transfer, and its length word holds 16 bits.
  if (length > MaxRecordsLength)
    return Failure("the dives make a kind-0xC6 image of " + std::to_string(length) + " bytes, more than the " +
                   std::to_string(MaxRecordsLength) + " that the PC takes (fewer dives or shorter profiles fit)");
  image[RecordsLengthOffset] = static_cast<uint8_t>(length & 0xFF);
  image[RecordsLengthOffset + 1] = static_cast<uint8_t>(length >> 8);
  // Starts at 0, unlike the memory's sum, and includes the length word, which must therefore be
  // set before.
  uint16_t sum = 0;
  for (uint8_t b : image) sum = static_cast<uint16_t>(sum + b);
  image.push_back(static_cast<uint8_t>(sum & 0xFF));
  image.push_back(static_cast<uint8_t>(sum >> 8));
  return image;
}
