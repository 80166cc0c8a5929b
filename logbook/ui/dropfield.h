// Fields that show a value as one line of text and open a list or a dialog to change it: the
// choice field, the dive type field and the activities field. Selected, they show their text
// highlighted with the character 25 (a down arrow) in the last column; the Down key or a click
// on the last column opens them.
#pragma once

#include <string>

#include "platform/tv/view.h"

class TDropField : public TView {
 public:
  explicit TDropField(const TRect& bounds);
  explicit TDropField(TStream& s) : TView(s) {}

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // The text shown, after a blank and before the arrow column: at most TextWidth(width)
  // characters of it show in a field that wide.
  virtual std::string Text() const = 0;
  static constexpr int TextWidth(int fieldWidth) { return fieldWidth > 2 ? fieldWidth - 2 : 0; }
  // Lets the user change the value.
  virtual void Open() = 0;

 protected:
  bool Editable() const { return (Options & ofSelectable) != 0; }
};
