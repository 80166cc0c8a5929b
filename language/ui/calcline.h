// A number line typed like on a pocket calculator, for the number fields of both programs:
// digits enter at the right end, Backspace and Del take the last one away, with Signed "+" and
// "-" set the sign, and a new number starts when the field gets the focus. TLine is the
// program's own input line (its palette and stream type stay the program's).
#pragma once

#include <algorithm>
#include <string>

#include "language/calcentry.h"
#include "platform/tv/inputline.h"

// The common start of an entry field's HandleEvent: mouse presses and all events but keys for
// the selected field go to the view (a press on the selected field is used up there); true when
// the event is a key that the field takes itself.
bool IsKeyForField(TView& field, TEvent& event);

// How a field typed like a pocket calculator takes a key: printable keys go into the entry
// (digits and signs; others are ignored), Backspace and Del take back the last digit, and the
// cursor keys do nothing, since the cursor stays at the right end. False for the keys that
// belong to the dialog (Tab, Enter, Esc, extended keys), which the caller passes on.
bool CalculatorKey(TCalculatorEntry& calc, const TEvent& event);

template <class TLine>
class TCalculatorLine : public TLine {
 public:
  TCalculatorLine(const TRect& bounds, int maxLen, bool isSigned)
      : TLine(bounds, maxLen), Signed(isSigned), Calc(this->MaxLen, isSigned) {
    this->SelectOnFocus = false;
    ShowEntry();
  }
  // The caller reads its own fields from the stream, then calls SetSigned.
  explicit TCalculatorLine(TStream& s) : TLine(s), Calc(0, false) { this->SelectOnFocus = false; }

  void HandleEvent(TEvent& event) override {
    if (!IsKeyForField(*this, event)) return;
    if (!CalculatorKey(Calc, event)) {
      TView::HandleEvent(event);
      return;
    }
    ShowEntry();
    this->ClearEvent(event);
  }
  void SetState(uint16_t state, bool enable) override {
    TLine::SetState(state, enable);
    if ((state & sfFocused) && enable) Calc.StartNewNumber();
  }

  const TCalculatorEntry& Entry() const { return Calc; }

  bool Signed = false;

 protected:
  void SetSigned(bool isSigned) { SetEntryRule(isSigned, false); }
  // With a decimal the field takes ".d" after MaxLen digits: its entry holds two more characters.
  void SetEntryRule(bool isSigned, bool decimal) {
    Signed = isSigned;
    Calc = TCalculatorEntry(decimal ? this->MaxLen + 2 : this->MaxLen, Signed, decimal);
  }
  // Shows the entry; the cursor stays right of the last digit.
  void ShowEntry() {
    this->Data = Calc.Display();
    this->CurPos = static_cast<int>(this->Data.size());
    this->FirstPos = this->SelStart = this->SelEnd = 0;
    this->SetCursor(std::max(1, static_cast<int>(this->Data.size())), 0);
    this->DrawView();
  }
  // Shows a number, or an empty field.
  void ShowNumber(long n) {
    Calc.Show(std::to_string(n));
    ShowEntry();
  }
  void ShowEmpty() {
    Calc.Clear();
    ShowEntry();
  }
  // The typed number; false when the field is empty or holds no number.
  bool TypedNumber(long& n) const {
    bool valid = false;
    n = Calc.Number(valid);
    return valid;
  }

  TCalculatorEntry Calc;
};
