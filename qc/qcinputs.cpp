/*
 * Moves numbers between the typed text of an input line and the bytes of a dialog's data record,
 * low byte first. The stream constructor and Store mirror each other, and RegisterQcTypes ties
 * each stream number to its class, so it must run before a dialog holding these controls is
 * loaded. Changing a number or the stored order makes existing dialog data unreadable.
 */
#include "qc/qcinputs.h"

#include "qc/controls.h"

namespace {

constexpr int16_t EmptyWord = 0x7FFF;

}  // namespace

TQcInputLine::TQcInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {}
TQcInputLine::TQcInputLine(TStream& s) : TInputLine(s) {}

const TPalette& TQcInputLine::GetPalette() const {
  // normal, focused, selected text, arrows: the focused line stands out from the others
  static const TPalette p("\x13\x14\x14\x15", 4);
  return p;
}

TCalculatorInput::TCalculatorInput(TStream& s) : TCalculatorLine(s) {
  // The base has already read its part, so the sign flag is the next byte.
  SetSigned(s.ReadU8() != 0);
  ShowEntry();
}

void TCalculatorInput::Store(TStream& s) const {
  TQcInputLine::Store(s);
  s.WriteU8(Signed ? 1 : 0);
}

void TWordInput::GetData(void* rec) {
  long n = 0;
  // A typed 70000 does not fit 16 bits and is stored as the empty mark, not cut down.
  int16_t value = TypedNumber(n) && n >= -32768 && n <= 32767 ? static_cast<int16_t>(n) : EmptyWord;
  auto* b = static_cast<uint8_t*>(rec);
  b[0] = static_cast<uint8_t>(value);
  b[1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

void TWordInput::SetData(const void* rec) {
  const auto* b = static_cast<const uint8_t*>(rec);
  // The bytes FE FF give -2, since the 16-bit value is taken as signed.
  auto value = static_cast<int16_t>(b[0] | b[1] << 8);
  if (value == EmptyWord) ShowEmpty();
  else ShowNumber(value);
}

void TLongInput::GetData(void* rec) {
  long n = 0;
  auto value = static_cast<uint32_t>(TypedNumber(n) ? static_cast<int32_t>(n) : 0);
  auto* b = static_cast<uint8_t*>(rec);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
}

void TLongInput::SetData(const void* rec) {
  const auto* b = static_cast<const uint8_t*>(rec);
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[i]) << (8 * i);
  ShowNumber(static_cast<int32_t>(u));
}

void RegisterQcTypes() {
  RegisterViewType<TQcInputLine>(stQcInputLine);
  RegisterViewType<TPressureControl>(stPressureControl);
  RegisterViewType<TWordInput>(stWordInput);
  RegisterViewType<TAdjustControl>(stAdjustControl);
  RegisterViewType<TLongInput>(stLongInput);
}
