// The JSON of qdlog import-json, any text: it is refused with a reason or gives a logbook whose
// JSON text reads back to the same logbook.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tools/qdlog/logbook_json.h"

namespace {

std::vector<uint8_t> Stored(const TLogbook& logbook) {
  TMemoryStream out;
  out.Put(&logbook);
  return out.Data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterLogbookTypes(), true);
  (void)registered;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  std::unique_ptr<TLogbook> logbook = ReadLogbookJson(in, error);
  if (!logbook) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::stringstream text;
  WriteLogbookJson(text, *logbook);
  std::unique_ptr<TLogbook> again = ReadLogbookJson(text, error);
  if (!again || Stored(*again) != Stored(*logbook)) std::abort();
  return 0;
}
