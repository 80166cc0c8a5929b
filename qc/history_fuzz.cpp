// A history file of any bytes through its reader and its listing: the first byte is the model
// read last, the rest the file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include "qc/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::string name = "/tmp/qc_history_fuzz_" + std::to_string(getpid()) + ".HST";
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  THistory history = ReadHistory(name);
  THistoryTexts texts{"Metric", "Imperial units", "On", "Off and more", "H", "HN"};
  std::string listing = HistoryHeader(data[0], texts);
  for (const TComputerSettings& r : history.Records) listing += HistoryLine(r, data[0], texts);
  return listing.empty() ? 1 : 0;
}
