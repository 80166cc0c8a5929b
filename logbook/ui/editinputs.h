// The dive editor's input lines. Each exchanges one field of a record in its stored form and
// shows it as the user types it: texts as string references, numbers typed like on a pocket
// calculator (with unit conversion), dates and times typed over in place.
//
// A field whose text the user did not change gives back the value it was given, so that showing
// a value (rounded to whole units, cut to the field's capacity, a year in two digits) and
// pressing OK never changes what is stored.
#pragma once

#include <cstdint>
#include <string>

#include "language/ui/calcline.h"
#include "language/formatsettings.h"
#include "logbook/dive.h"
#include "logbook/editentry.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/inputline.h"
#include "resources/lang/qd/texts.h"

// The program's input line: its own palette (the focused line is highlighted, since gaining the
// focus does not select the text).
class TDiveInputLine : public TInputLine {
 public:
  TDiveInputLine(const TRect& bounds, int maxLen);
  explicit TDiveInputLine(TStream& s);
  uint16_t StreamType() const override { return stDiveInputLine; }
  const TPalette& GetPalette() const override;

  // How the field shows and reads its value, given by whoever makes the field (not owned);
  // without it metric units and the default forms.
  const TFormatSettings* FormatSettings = nullptr;

 protected:
  bool Editable() const { return (Options & ofSelectable) != 0; }
  const TFormatSettings& Format() const;
};

// Data: a 4-byte string reference (0 = nil). Reading back stores a new reference for a
// non-empty text (releasing the old one) and nil for an empty text.
class TTextInput : public TDiveInputLine {
 public:
  using TDiveInputLine::TDiveInputLine;
  uint16_t StreamType() const override { return stTextInput; }

  size_t DataSize() const override { return 4; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 private:
  std::string Given, Shown;
};

// Data: int16; NoValue shows an empty field. Conversion (0..4) converts between the stored
// metric value and the number of the settings' units; Signed fields take "+" and "-". A length
// whose view has two columns more than its MaxLen digits also takes one decimal after "." or ","
// (18.5 m is 1850 cm), and shows a metric length with its tenth.
class TNumberInput : public TCalculatorLine<TDiveInputLine> {
 public:
  TNumberInput(const TRect& bounds, int maxLen, uint8_t conversion, bool isSigned);
  explicit TNumberInput(TStream& s);
  uint16_t StreamType() const override { return stNumberInput; }
  void Store(TStream& s) const override;

  uint8_t Conversion = 0;
  // A stored value above this one is kept only when the user says so on OK (the depth past the
  // computer's range); a typed value that the field cannot hold is refused. NoValue: no limit.
  int16_t AskAbove = NoValue;

  bool TakesDecimal() const;
  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool Valid(uint16_t command) override;

 private:
  // The stored value of what the field holds now.
  int16_t Typed() const;
  int16_t Given = NoValue;
  std::string Shown;
};

// Common part of the date and time inputs: overwrite entry with the cursor kept by the entry
// rules; Valid(cmOK) refuses a text that is no date or time and focuses the field.
class TOverwriteInput : public TDiveInputLine {
 public:
  TOverwriteInput(const TRect& bounds, int maxLen, std::initializer_list<int> separators);
  TOverwriteInput(TStream& s, std::initializer_list<int> separators);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  // Whether the text as it stands can be read back.
  virtual bool TextValid() const = 0;

 protected:
  TOverwriteEntry Over;
  std::string Shown;  // the text SetData showed
  void ShowText(const std::string& text);
  void Sync();
  // Backspace and Delete; false leaves them to the dialog.
  virtual bool ResetKey() { return false; }
  virtual int InvalidMessage() const = 0;
  bool Unchanged() const { return Data == Shown; }
};

// Data: int32 day number, shown and read with the date picture (StrDateFormat), 10 characters.
class TDateInput : public TOverwriteInput {
 public:
  explicit TDateInput(const TRect& bounds);
  explicit TDateInput(TStream& s);
  uint16_t StreamType() const override { return stDateInput; }

  size_t DataSize() const override { return 4; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool TextValid() const override;

 private:
  int32_t Given = -1;
  int InvalidMessage() const override { return StrInvalidDate; }
};

// Data: uint16 minutes, "hh:mm"; NoValue shows "hh:mm" to type over (blanks when read-only).
// Backspace and Delete clear the field back to "hh:mm".
class TTimeInput : public TOverwriteInput {
 public:
  explicit TTimeInput(const TRect& bounds);
  explicit TTimeInput(TStream& s);
  uint16_t StreamType() const override { return stTimeInput; }

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool TextValid() const override;

 private:
  uint16_t Given = static_cast<uint16_t>(NoValue);
  bool ResetKey() override;
  int InvalidMessage() const override { return StrInvalidTime; }
};

// Gives the input lines among the group's views these formatting settings: the fields of a
// dialog loaded from a language file show and read with the program's settings.
void SetFieldFormat(TGroup& group, const TFormatSettings& format);
