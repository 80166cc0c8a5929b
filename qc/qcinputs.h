// The program's own controls that the dialogs of the language file may hold, under the stream
// types they are registered with: its input line, two calculator-style number lines and the
// pressure and adjustment controls of the settings window.
#pragma once

#include <cstdint>

#include "logbook/editentry.h"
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

// Digits enter at the right end as on a pocket calculator; Backspace and Del take the last
// one away; with Signed, "+" and "-" set the sign left of the number. The stream holds the
// input line and then the sign flag (one byte).
class TCalculatorInput : public TQcInputLine {
 public:
  TCalculatorInput(const TRect& bounds, int maxLen, bool isSigned);
  explicit TCalculatorInput(TStream& s);
  void Store(TStream& s) const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  bool Signed = false;

 protected:
  // Shows a number, or an empty field.
  void ShowNumber(long n);
  void ShowEmpty();
  // The typed number; false when the field is empty or holds no number.
  bool TypedNumber(long& n) const;

 private:
  TCalculatorEntry Calc;
  void ShowEntry();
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
