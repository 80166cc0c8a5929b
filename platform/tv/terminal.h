// A scrolling text view that keeps the last BufSize bytes written to it (older lines are
// dropped whole), with horizontal and vertical scroll bars; it shows the end of the text.
#pragma once

#include <string>

#include "platform/tv/scrollbar.h"
#include "platform/tv/view.h"

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TPoint Delta, Limit;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette& GetPalette() const override;
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
};

class TTerminal : public TScroller {
 public:
  TTerminal(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, size_t bufSize);
  size_t BufSize;
  std::string Buffer;  // whole lines, separated by '\n' (code page 437)

  void Write(const std::string& text);
  void Draw() override;
  int LineCount() const;
};
