// A dump file of any bytes through qdlog import-dump's path: read, checked, decoded into a
// logbook that already holds a dive. When the first byte is odd the rest is cut or padded to a
// dump's 2048 bytes, so that the decoding is reached.
#include <cstddef>
#include <cstdint>

#include "link/download.h"
#include "link/dumpfile.h"
#include "platform/rtl/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) bytes.resize(DumpFileSize);
  TResult<TMemoryImage> read = ReadDumpFile(FuzzInputFile(bytes.data(), bytes.size(), ".7"));
  if (!read) return 0;
  TMemoryImage& image = read.Value();
  TLogbook logbook;
  logbook.Insert(std::make_unique<TDive>());
  TDecodeContext context;
  context.Clock = image.ClockOfImage();
  context.Date = 150000;
  context.Time = 12 * 3600;
  context.ConfirmOtherComputer = [] { return true; };
  (void)DecodeDump(image, logbook, context);
  return 0;
}
