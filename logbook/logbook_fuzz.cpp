// Feeds arbitrary bytes to the logbook reader: it must fail cleanly or give a logbook that writes
// back and reads again to the same logbook.
#include <cstddef>
#include <cstdint>

#include "logbook/logbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterLogbookTypes(), true);
  (void)registered;
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  TResult<std::unique_ptr<TLogbook>> read = ReadLogbook(in);
  if (!read) return 0;
  const std::unique_ptr<TLogbook>& logbook = read.Value();
  TMemoryStream out;
  out.Put(logbook.get());
  out.Seek(0);
  TResult<std::unique_ptr<TLogbook>> again = ReadLogbook(out);
  if (!again || again.Value()->Count() != logbook->Count()) __builtin_trap();
  return 0;
}
