#include "print/printertext.h"

namespace {

enum class TByteClass : uint8_t { Plain, Guarded, Replaced };

// How the type prints a byte of text: as it is, inside its printer's "print as characters"
// command, or as the replacement character.
TByteClass ClassOf(uint8_t kind, uint8_t c) {
  bool control = (c >= 0x01 && c <= 0x1F) || c == 0x7F;
  bool upperControl = c >= 0x80 && c <= 0x9F;
  switch (kind) {
    case pkEpsonFx: return control ? TByteClass::Replaced : TByteClass::Plain;
    case pkEpsonLq: return control || upperControl ? TByteClass::Guarded : TByteClass::Plain;
    default: return control ? TByteClass::Guarded : TByteClass::Plain;  // PCL
  }
}

// The command that makes the printer print `run` as characters.
std::string Guarded(uint8_t kind, const std::string& run) {
  if (kind == pkEpsonLq) {
    size_t n = run.size();
    return std::string("\x1b(^") + static_cast<char>(n % 256) + static_cast<char>(n / 256) + run;
  }
  return "\x1b&p" + std::to_string(run.size()) + "X" + run;
}

}  // namespace

std::string PrinterText(const TPrinterType& type, const std::string& text) {
  // The longest run one command takes: ESC/P counts in two bytes, PCL values end at 32767.
  const size_t longest = type.Kind == pkEpsonLq ? 65535 : 32767;
  std::string out, run;
  auto flush = [&] {
    for (size_t at = 0; at < run.size(); at += longest) out += Guarded(type.Kind, run.substr(at, longest));
    run.clear();
  };
  for (char ch : text) {
    auto c = static_cast<uint8_t>(ch);
    if (c == 0) c = ' ';  // shown as a blank
    switch (ClassOf(type.Kind, c)) {
      case TByteClass::Guarded: run += static_cast<char>(c); break;
      case TByteClass::Replaced: flush(), out += '?'; break;
      case TByteClass::Plain: flush(), out += static_cast<char>(c); break;
    }
  }
  flush();
  return out;
}
