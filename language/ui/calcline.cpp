/*
 * Sorts a field's events and keys: what is not the field's own goes to the view or back to the
 * caller.
 */
#include "language/ui/calcline.h"

bool IsKeyForField(TView& field, TEvent& event) {
  if (event.What == evMouseDown) {
    field.TView::HandleEvent(event);
    if (field.GetState(sfSelected)) field.ClearEvent(event);
    return false;
  }
  if (event.What != evKeyDown || !field.GetState(sfSelected)) {
    field.TView::HandleEvent(event);
    return false;
  }
  return true;
}

bool CalculatorKey(TCalculatorEntry& calc, const TEvent& event) {
  switch (event.KeyCode) {
    case kbBack: case kbDel: calc.Backspace(); return true;
    case kbLeft: case kbRight: case kbHome: case kbEnd: return true;
    default:
      // Tab, Enter and Esc have codes below 32, so they are refused before the entry sees them.
      if (event.CharCode() < 32) return false;
      calc.Key(static_cast<char>(event.CharCode()));
      return true;
  }
}
