// The program's own controls that the dialogs of the language file may hold, under the stream
// types they are registered with: its input line, two calculator-style number lines and the
// pressure and adjustment controls of the settings window.
#pragma once

#include <cstdint>

#include "language/ui/calcline.h"
#include "platform/tv/inputline.h"

enum : uint16_t {
  stQcInputLine = 160,
  stPressureControl = 161,
  stWordInput = 162,
  stAdjustControl = 163,
  stLongInput = 164,
};

// A text input line in the program's own colours.
class TQcInputLine : public TInputLine {
 public:
  TQcInputLine(const TRect& bounds, int maxLen);
  explicit TQcInputLine(TStream& s);
  uint16_t StreamType() const override { return stQcInputLine; }
  const TPalette& GetPalette() const override;
};

// The calculator-style number line in the program's colours. The stream holds the input line
// and then the sign flag (one byte).
class TCalculatorInput : public TCalculatorLine<TQcInputLine> {
 public:
  using TCalculatorLine::TCalculatorLine;
  explicit TCalculatorInput(TStream& s);
  void Store(TStream& s) const override;
};

// Two data bytes; 0x7FFF is the empty field, and an empty or unreadable field gives 0x7FFF.
class TWordInput : public TCalculatorInput {
 public:
  using TCalculatorInput::TCalculatorInput;
  uint16_t StreamType() const override { return stWordInput; }
  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
};

// Four data bytes; an unreadable field gives 0.
class TLongInput : public TCalculatorInput {
 public:
  using TCalculatorInput::TCalculatorInput;
  uint16_t StreamType() const override { return stLongInput; }
  size_t DataSize() const override { return 4; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
};

// Registers the controls above and the settings window's pressure and adjustment controls.
void RegisterQcTypes();
