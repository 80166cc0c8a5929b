// Message boxes: a 40 x 9 dialog centred on the desktop (or on the whole screen with
// mfInsertInApp), taller for a text that needs more than its four rows. The title comes from the
// style, the text fills the area from column 3, row 2 to two columns before the right and three
// rows before the bottom edge (a text beginning with character 3 is centred); the requested buttons (Yes, No, OK, Cancel, in this order) are
// 11 x 2, two columns apart, centred, their top row three rows above the bottom edge. The
// result is the command of the button pressed, or cmCancel when the box is closed otherwise.
// The first button is the default (Enter), unless mfDefaultNo makes it the No button.
// The program supplies titles and button labels in its language (SetMessageBoxTexts).
#pragma once

#include <string>

#include "platform/tv/objects.h"

enum : uint16_t {
  mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
  mfInsertInApp = 0x0080,
  mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton, mfOKCancel = mfOKButton | mfCancelButton,
  // The No button is the default and has the focus (a question whose Yes loses something).
  mfDefaultNo = 0x1000,
};

struct TMessageBoxTexts {
  std::string Titles[4] = {"Warning", "Error", "Information", "Confirm"};
  std::string Yes = "~Y~es", No = "~N~o", OK = "O~K~", Cancel = "Cancel";
};

void SetMessageBoxTexts(const TMessageBoxTexts& texts);

uint16_t MessageBox(const std::string& text, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, const std::string& text, uint16_t options);
