// The terminal's answers and the key decoder over any bytes a terminal may send, cut into reads
// anywhere: nothing crashes, the answer reader hands on no more bytes than it got, and the
// decoder's waiting bytes stay bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/pc/term_answers.h"
#include "platform/pc/term_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = 1 + data[0] % 32;
  TTermAnswerReader reader;
  TTermInputDecoder decoder;
  std::string typed;
  size_t fed = 0;
  for (size_t at = 1; at < size; at += piece) {
    const std::string bytes(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at));
    fed += bytes.size();
    typed += reader.Feed(bytes);
    decoder.Feed(bytes.data(), bytes.size());
    TDisplayEvent event;
    while (decoder.Next(event)) {
    }
  }
  typed += reader.Finish();
  if (typed.size() > fed) std::abort();
  decoder.Feed(typed.data(), typed.size());
  decoder.FlushPending();
  TDisplayEvent event;
  while (decoder.Next(event)) {
  }
  if (decoder.HasPending()) std::abort();
  return 0;
}
