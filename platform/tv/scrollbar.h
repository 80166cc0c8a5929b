// Scroll bars: a value between Min and Max shown as an indicator between two arrows. A change
// is broadcast to the owner (cmScrollBarChanged, InfoPtr = the bar).
#pragma once

#include "platform/tv/view.h"

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStream& s);
  uint16_t StreamType() const override { return stScrollBar; }
  void Store(TStream& s) const override;

  int Value = 0, Min = 0, Max = 0, PgStep = 1, ArStep = 1;

  bool Vertical() const { return Size.X == 1; }
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  virtual void ScrollDraw();
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
  void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
  void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

  enum { sbLeftArrow, sbRightArrow, sbPageLeft, sbPageRight, sbUpArrow, sbDownArrow, sbPageUp, sbPageDown, sbIndicator };

 private:
  int Length() const { return (Vertical() ? Size.Y : Size.X) - 2; }
  int IndicatorPos() const;
  int PartAt(TPoint local) const;
};
