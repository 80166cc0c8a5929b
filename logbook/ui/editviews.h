// The dive editor's smaller views: the computer flags (read-only text), the free-space
// indicator of a multi-line text, and two controls of the language file's dialogs, the spin
// value and the program's static text.
#pragma once

#include <cstdint>
#include <string>

#include "logbook/ui/editorhooks.h"
#include "platform/tv/inputline.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"

// Data: ComputerFlags (uint16), shown by name; never changed, never selectable.
class TFlagsField : public TStaticText {
 public:
  explicit TFlagsField(const TRect& bounds);

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override { (void)rec; }
  void SetData(const void* rec) override;
};

// Shows, while its input line is selected, how much of the text's capacity of 254 characters
// is still free: "nnn %". Blank otherwise.
class TFreeSpaceIndicator : public TView {
 public:
  TFreeSpaceIndicator(const TRect& bounds, const TInputLine* input);

  const TInputLine* Input;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // The percentage shown for a text of this length.
  static int FreePercent(int length);
};

// A scroll bar shown as "-  nnn +": the value right-aligned in 3 columns from column 2. While
// focused, "+" and "-" change the value by one within the bar's limits. Data: the value (uint16).
class TSpinValue : public TScrollBar {
 public:
  explicit TSpinValue(const TRect& bounds);
  explicit TSpinValue(TStream& s) : TScrollBar(s) {}
  uint16_t StreamType() const override { return stSpinValue; }

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
};

// The framework's static text in the program's colours.
class TDiveStaticText : public TStaticText {
 public:
  using TStaticText::TStaticText;
  uint16_t StreamType() const override { return stDiveStaticText; }
  const TPalette& GetPalette() const override;
};
