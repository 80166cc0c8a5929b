// DecodeImage over arbitrary images of both kinds, into an empty logbook and into one with a
// dive: the first input byte picks the kind and the options, the rest is the image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "link/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static TMemoryImage image;
  image.Bytes.fill(0);
  image.Kind = (data[0] & 1) ? KindRecords : KindMemory;
  size_t n = std::min(size - 1, image.Bytes.size());
  std::memcpy(image.Bytes.data(), data + 1, n);
  TLogbook logbook;
  if (data[0] & 2) {
    auto dive = std::make_unique<TDive>();
    dive->Date = 150000;
    dive->StartTime = 600;
    logbook.Insert(std::move(dive));
  }
  TDecodeContext context;
  context.Clock = 0x10000000;
  context.Date = 150000;
  context.Time = (data[0] >> 2) * 1370;  // a time of day, 0..86310 s
  context.NewDivesOnly = (data[0] & 0x80) != 0;
  context.ConfirmOtherComputer = [] { return true; };
  DecodeImage(image, logbook, context);
  logbook.ForEach([](const TDive* d) {
    if (d->StartTime > 1439) __builtin_trap();
  });
  return 0;
}
