// Input lines: one line of editable text (code page 437) of at most MaxLen characters, scrolled
// when longer than the view. Data: a counted string in MaxLen + 1 bytes (length byte, then the
// characters). Gaining the focus selects the whole text (SelectOnFocus), so typing replaces it.
#pragma once

#include <string>

#include "platform/tv/view.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);
  explicit TInputLine(TStream& s);
  uint16_t StreamType() const override { return stInputLine; }
  void Store(TStream& s) const override;

  std::string Data;
  int MaxLen;
  int CurPos = 0, FirstPos = 0, SelStart = 0, SelEnd = 0;
  bool SelectOnFocus = true;
  bool Overwrite = false;

  size_t DataSize() const override { return static_cast<size_t>(MaxLen) + 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  const TPalette& GetPalette() const override;
  void SelectAll(bool enable);
  void SetText(const std::string& text);
  // Whether a typed character is taken (all printable characters by default).
  virtual bool AcceptChar(uint8_t c) const { return c >= 32; }

 private:
  void DeleteSelection();
  void AdjustFirst();
};
