// Buttons: a title (with a "~" hot key) that sends its command when pressed by Space or Enter
// while focused, by Alt with the hot key (or the hot key alone when the focused view does not
// take it), by the mouse, or, for the default button, by Enter anywhere in the dialog. A button
// whose command is disabled is dimmed and cannot be pressed.
#pragma once

#include <string>

#include "platform/tv/view.h"

enum : uint8_t { bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04, bfGrabFocus = 0x08 };

class TButton : public TView {
 public:
  TButton(const TRect& bounds, const std::string& title, uint16_t command, uint8_t flags);
  explicit TButton(TStream& s);
  uint16_t StreamType() const override { return stButton; }
  void Store(TStream& s) const override;

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  const TPalette& GetPalette() const override;
  virtual void Press();
  void MakeDefault(bool enable);

 private:
  bool Down = false;
  void DrawState(bool down);
};
