// A history file of any bytes through its reader and its listing: the first byte is the model
// read last, the rest the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/testing.h"
#include "qc/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string& name = FuzzInputFile(data + 1, size - 1, ".HST");
  TResult<THistory> read = ReadHistory(name);
  if (!read) return 0;
  const THistory& history = read.Value();
  THistoryTexts texts{"Metric", "Imperial units", "On", "Off and more", "H", "HN"};
  std::string listing = HistoryHeader(data[0], texts);
  for (const TComputerSettings& r : history.Records) listing += HistoryLine(TFormatSettings(), r, data[0], texts);
  return listing.empty() ? 1 : 0;
}
