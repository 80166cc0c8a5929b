// Static texts and labels. A static text wraps its text at word boundaries; a carriage return
// or line feed breaks the line, and a line that begins with character 3 is centred. A label is
// a one-line text linked to a control: clicking it or pressing its hot key focuses the control,
// and it lights up while the control is focused.
#pragma once

#include <string>

#include "platform/tv/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, const std::string& text);
  explicit TStaticText(TStream& s);
  uint16_t StreamType() const override { return stStaticText; }
  void Store(TStream& s) const override;

  std::string Text;

  void Draw() override;
  const TPalette& GetPalette() const override;
  virtual std::string GetText() const { return Text; }
};

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, const std::string& text, TView* link);
  explicit TLabel(TStream& s);
  uint16_t StreamType() const override { return stLabel; }
  void Store(TStream& s) const override;

  TView* Link;
  bool Light = false;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

 private:
  void FocusLink(TEvent& event);
};

// The lines a static text of this width shows (wrapped, with a leading character 3 kept).
std::vector<std::string> WrapText(const std::string& text, int width);
