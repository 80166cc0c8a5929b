// The two small views of the logbook program's frame: the clock at the top right and the name
// of the current logbook file at the bottom right.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

class TTimeOfDayView : public TView {
 public:
  explicit TTimeOfDayView(const TRect& bounds);
  void Draw() override;
  const TPalette& GetPalette() const override;
  // Reads the clock; redraws when at least Interval seconds have passed since the shown time.
  void Update();

  uint8_t Interval = 1;
  uint16_t LastShown[6] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};  // y, m, d, h, min, s
  std::string Text;
};

class TLogNameView : public TView {
 public:
  // `fileName` is read at every drawing: the settings' current logbook file name.
  TLogNameView(const TRect& bounds, const std::string& fileName);
  void Draw() override;
  const TPalette& GetPalette() const override;

  bool Changed = true;

 private:
  const std::string& FileName;
};
