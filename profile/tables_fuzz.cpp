// The model over damaged table files: the input overwrites bytes of the distribution's tables
// (its first three bytes say where, in the five files one after the other) and the model runs
// over a square dive. Any table must give outputs in their ranges, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/rtl/bufstream.h"
#include "profile/decomodel.h"
#include "profile/samples.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  TBufStream in(path, stOpenRead, 4096);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.GetSize()));
  in.Read(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> original[5];
  static std::unique_ptr<TProfileDive> square;
  if (!square) {
    for (size_t k = 0; k < 5; ++k) original[k] = FileBytes(TablePath(NEREOLOG_TABLE_DIR, TableLayouts[k].Name));
    // A seed of the profile fuzzer: ModelFlags, AltitudeClass, nitrox mark, the profile block.
    std::vector<uint8_t> seed = FileBytes(NEREOLOG_SQUARE_DIVE);
    TDive dive;
    dive.ModelFlags = seed[0];
    dive.AltitudeClass = seed[1];
    dive.Profile = std::make_unique<TProfileBlock>();
    dive.Profile->Bytes.assign(seed.begin() + 3, seed.end());
    square = std::make_unique<TProfileDive>();
    if (!LoadProfileDive(dive, *square)) std::abort();
  }
  if (size < 3) return 0;
  std::vector<uint8_t> files[5];
  for (size_t k = 0; k < 5; ++k) files[k] = original[k];
  size_t at = (static_cast<size_t>(data[0]) << 16 | data[1] << 8 | data[2]);
  for (size_t i = 3; i < size; ++i, ++at) {
    size_t k = 0, offset = at;
    while (k < 5 && offset >= files[k].size()) offset -= files[k++].size();
    if (k == 5) break;
    files[k][offset] = data[i];
  }
  TDecoTables tables;
  if (!DecoTablesFromBytes(files, tables)) std::abort();
  auto profile = std::make_unique<TProfileDive>(*square);
  RunDecoModel(*profile, nullptr, tables);
  for (int k = 0; k <= profile->LastSample; ++k) {
    const TProfileSample& s = profile->Samples[k];
    if (s.DecoLevel > 10 || s.NoStopTime > 99 || s.StopTime > 99 || s.AscentTime > 99) std::abort();
  }
  return 0;
}
