/*
 * Carries a record's values into editable text and back. SetData turns the stored value into text
 * and keeps both, the keys change the text, Valid(cmOK) may refuse it, and GetData writes the
 * result. A change is found by comparing the text with the one first shown, so that copy has to be
 * taken after any cutting or padding. Numbers are entered through Calc, dates and times through
 * Over; Data is the text that comes out of them.
 */
#include "logbook/ui/editinputs.h"

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "logbook/diveblock.h"
#include "platform/pc/display.h"
#include "platform/tv/group.h"
#include "platform/tv/msgbox.h"
#include "resources/lang/qd/texts.h"

TDiveInputLine::TDiveInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
  SelectOnFocus = false;
}

TDiveInputLine::TDiveInputLine(TStream& s) : TInputLine(s) { SelectOnFocus = false; }

const TPalette& TDiveInputLine::GetPalette() const {
  // normal, focused, selected text, arrows
  static const TPalette p("\x13\x14\x14\x15", 4);
  return p;
}

const TFormatSettings& TDiveInputLine::Format() const {
  static const TFormatSettings defaults;
  return FormatSettings ? *FormatSettings : defaults;
}

// Keeps the address of the format, not a copy, so the format must outlive the views. Views of
// other kinds, such as buttons, are passed over.
void SetFieldFormat(TGroup& group, const TFormatSettings& format) {
  group.ForEach([&format](TView* view) {
    if (auto* input = dynamic_cast<TDiveInputLine*>(view)) input->FormatSettings = &format;
  });
}

// Text input.

void TTextInput::SetData(const void* rec) {
  Given = GetRecordString(static_cast<const uint8_t*>(rec));
  // SetText may cut the text, so the copy to compare with is taken from Data afterwards: "A very
  // long place name" in a field of 10 leaves "A very lon".
  SetText(Given);
  Shown = Data;
}

void TTextInput::GetData(void* rec) {
  // An untouched text keeps what it was given, also beyond the field's capacity.
  SetRecordString(static_cast<uint8_t*>(rec), Data == Shown ? Given : Data);
}

// Number input.

TNumberInput::TNumberInput(const TRect& bounds, int maxLen, uint8_t conversion, bool isSigned)
    : TCalculatorLine(bounds, maxLen, isSigned), Conversion(conversion) {
  // The rule depends on Conversion and on the view's width, so it can be set only once both are
  // known.
  SetEntryRule(isSigned, TakesDecimal());
  ShowEntry();
}

TNumberInput::TNumberInput(TStream& s) : TCalculatorLine(s) {
  // Read in the order Store writes: the base line, the conversion, the sign.
  Conversion = s.ReadU8();
  bool isSigned = s.ReadU8() != 0;
  SetEntryRule(isSigned, TakesDecimal());
  // In an all-blank text find_first_not_of gives npos; the min makes that the size, so substr
  // returns an empty text instead of throwing.
  Calc.Show(Data.substr(std::min(Data.size(), Data.find_first_not_of(' '))));
  ShowEntry();
}

// Two columns are margin, and the point and the tenth need two more: 3 digits take a decimal from
// a width of 7, while a width of 5 holds whole numbers only.
bool TNumberInput::TakesDecimal() const { return Conversion == cvLength && Size.X - 2 >= MaxLen + 2; }

void TNumberInput::Store(TStream& s) const {
  TDiveInputLine::Store(s);
  s.WriteU8(Conversion);
  s.WriteU8(Signed ? 1 : 0);
}

void TNumberInput::SetData(const void* rec) {
  Given = static_cast<int16_t>(GetU16(static_cast<const uint8_t*>(rec)));
  if (Given == NoValue) Calc.Clear();
  else if (TakesDecimal()) Calc.Show(EditorLengthText(Format(), Given));
  else Calc.Show(std::to_string(EditorValue(Format(), Given, Conversion)));
  ShowEntry();
  Shown = Data;
}

int16_t TNumberInput::Typed() const {
  // Converting the rounded text back would change the value: 2549 cm shown as 26 would become
  // 2600.
  if (Data == Shown) return Given;
  bool valid = false;
  double n = Calc.Amount(valid);
  return valid ? FromDisplay(Format(), n, Conversion) : NoValue;
}

void TNumberInput::GetData(void* rec) {
  if (!Editable()) return;  // a read-only field leaves the record's value alone
  PutU16(static_cast<uint8_t*>(rec), static_cast<uint16_t>(Typed()));
}

bool TNumberInput::Valid(uint16_t command) {
  // An unchanged text is not asked about, so a value already stored above the limit passes OK
  // without a question.
  if (command != cmOK || !Editable() || AskAbove == NoValue || Data == Shown) return TDiveInputLine::Valid(command);
  bool typed = false;
  Calc.Amount(typed);
  int16_t value = Typed();
  // NoValue alone is ambiguous: an emptied field passes here because nothing was typed, while a
  // typed number that does not fit goes on to be refused.
  if (!typed || (value != NoValue && value <= AskAbove)) return TDiveInputLine::Valid(command);
  std::string shown = Data.substr(std::min(Data.size(), Data.find_first_not_of(' '))) + " " +
                      UnitLabel(Conversion, Format().Units);
  // Too much for the field: it would be kept as no value at all.
  if (value == NoValue) {
    MessageBox("\x03" + shown + GetStr(StrDepthTooLarge), mfWarning | mfOKButton);
  } else {
    // No is the default: a depth typed wrong goes back to the field with Enter.
    uint16_t keep = MessageBox("\x03" + shown + GetStr(StrDepthPastRange),
                               mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo);
    if (keep == cmYes) return TDiveInputLine::Valid(command);
  }
  // The next digit begins a new number instead of extending the refused one.
  Calc.StartNewNumber();
  Focus();
  return false;
}

// Overwrite inputs.

TOverwriteInput::TOverwriteInput(const TRect& bounds, int maxLen, std::initializer_list<int> separators)
    : TDiveInputLine(bounds, maxLen), Over("", separators) {
  BlockCursor();
}

TOverwriteInput::TOverwriteInput(TStream& s, std::initializer_list<int> separators)
    : TDiveInputLine(s), Over(Data, separators) {
  // Over was built from the Data the base has just read; Sync then takes its text and cursor back
  // into the line.
  BlockCursor();
  Sync();
}

void TOverwriteInput::ShowText(const std::string& text) {
  Over.SetText(text.substr(0, static_cast<size_t>(MaxLen)));
  // Must come before Shown is set, since it is what brings the new text into Data.
  Sync();
  Shown = Data;
}

void TOverwriteInput::Sync() {
  Data = Over.Text();
  CurPos = Over.Cursor();
  FirstPos = SelStart = SelEnd = 0;
  // Column 0 is the left margin, so the text begins one column further on.
  SetCursor(CurPos + 1, 0);
  DrawView();
}

void TOverwriteInput::HandleEvent(TEvent& event) {
  if (!IsKeyForField(*this, event)) return;
  uint8_t c = event.CharCode();
  if (event.KeyCode == kbLeft) {
    Over.Left();
  } else if (event.KeyCode == kbRight) {
    Over.Right();
  } else if ((event.KeyCode == kbBack || event.KeyCode == kbDel) && ResetKey()) {
  } else if (c >= 32) {
    // A refused character beeps but is still consumed below, so it does not reach the dialog.
    if (!Over.Key(static_cast<char>(c))) CurrentDisplay().Beep();
  } else {
    // Control characters reach the dialog; other extended keys are left to it.
    TView::HandleEvent(event);
    return;
  }
  Sync();
  ClearEvent(event);
}

bool TOverwriteInput::Valid(uint16_t command) {
  // Only OK is held back; Cancel leaves the dialog with any text in the field.
  if (command != cmOK || !Editable() || TextValid()) return TDiveInputLine::Valid(command);
  MessageBox("\r" + GetStr(InvalidMessage()), mfWarning | mfOKButton);
  // Back to the field, ready to be typed over from its start.
  Over.SetText(Data);
  Sync();
  Focus();
  return false;
}

// Date input.

TDateInput::TDateInput(const TRect& bounds) : TOverwriteInput(bounds, 10, {2, 5}) {}
TDateInput::TDateInput(TStream& s) : TOverwriteInput(s, {2, 5}) {}

void TDateInput::SetData(const void* rec) {
  Given = static_cast<int32_t>(GetU32(static_cast<const uint8_t*>(rec)));
  ShowText(FormatDate(Format(), GetStr(StrDateFormat), Given));
}

// The shown text passes unparsed, so a given value that shows as no readable date does not block
// OK.
bool TDateInput::TextValid() const { return Unchanged() || ParseDate(Format(), GetStr(StrDateFormat), Data) >= 0; }

void TDateInput::GetData(void* rec) {
  int32_t day = Unchanged() ? -1 : ParseDate(Format(), GetStr(StrDateFormat), Data);
  // Valid(cmOK) has refused a typed invalid date; the given day stays rather than -1.
  PutU32(static_cast<uint8_t*>(rec), static_cast<uint32_t>(day >= 0 ? day : Given));
}

// Time input.

TTimeInput::TTimeInput(const TRect& bounds) : TOverwriteInput(bounds, 5, {2}) {}
TTimeInput::TTimeInput(TStream& s) : TOverwriteInput(s, {2}) {}

void TTimeInput::SetData(const void* rec) {
  Given = GetU16(static_cast<const uint8_t*>(rec));
  // Editable() is asked now: after a change of ofSelectable the text is right only once SetData
  // runs again.
  ShowText(TimeFieldText(Format(), Given, Editable()));
}

// Negative means refused. A text still holding letters must therefore come back as a non-negative
// number whose low 16 bits are NoValue, or a cleared field could not be stored.
bool TTimeInput::TextValid() const { return Unchanged() || TimeFieldMinutes(Data) >= 0; }

bool TTimeInput::ResetKey() {
  // Resets the whole field wherever the cursor stands; returning true makes HandleEvent redraw it
  // and consume the key.
  Over.SetText("hh:mm");
  return true;
}

void TTimeInput::GetData(void* rec) {
  if (!Editable()) return;  // a read-only field leaves the record's value alone
  int32_t minutes = Unchanged() ? -1 : TimeFieldMinutes(Data);
  PutU16(static_cast<uint8_t*>(rec), static_cast<uint16_t>(minutes >= 0 ? minutes : Given));
}
