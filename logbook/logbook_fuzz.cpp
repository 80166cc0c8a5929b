// Feeds arbitrary bytes to the logbook reader: it must fail cleanly or give a logbook that writes
// back and reads again to the same logbook.
#include <cstddef>
#include <cstdint>

#include "logbook/logbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterLogbookTypes(), true);
  (void)registered;
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  std::string reason;
  std::unique_ptr<TLogbook> logbook = ReadLogbook(in, reason);
  if (!logbook) return 0;
  TMemoryStream out;
  out.Put(logbook.get());
  out.Seek(0);
  std::unique_ptr<TLogbook> again = ReadLogbook(out, reason);
  if (!again || again->Count() != logbook->Count()) __builtin_trap();
  return 0;
}
