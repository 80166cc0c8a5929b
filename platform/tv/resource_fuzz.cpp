// Fuzz target: the resource file reader and the loading of every object in it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tv/register.h"
#include "platform/tv/resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    RegisterTvTypes();
    return true;
  }();
  (void)registered;
  TResult<std::unique_ptr<TResourceFile>> read =
      TResourceFile::Read(std::make_unique<TMemoryStream>(std::vector<uint8_t>(data, data + size)));
  if (!read) return 0;
  TResourceFile& file = *read.Value();
  for (int i = 0; i < file.Count(); ++i) (void)file.Get(file.KeyAt(i));
  return 0;
}
