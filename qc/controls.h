// The controls of the settings window: the step controls A (pressure) and C (oxygen), the
// adjustment control B on a scroll bar, the counter display and the placeholders that keep the
// record's layout where a model lacks a setting. Each takes its bytes of TComputerSettings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/scrollbar.h"
#include "platform/tv/view.h"
#include "qc/qcinputs.h"

// A one-line "- value +" control over positions 0..Count-1, one data byte; "+" and "-" step it.
class TStepControl : public TView {
 public:
  TStepControl(const TRect& bounds, int count);
  TStepControl(TStream& s, int count);
  int Position = 0;
  int Count;

  size_t DataSize() const override { return 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  virtual uint8_t ToByte(int position) const = 0;
  virtual int FromByte(uint8_t byte) const = 0;
  virtual std::string Text(int position) const = 0;
};

// Control A: the pressure in bar or psi, as the window's unit choice says.
class TPressureControl : public TStepControl {
 public:
  explicit TPressureControl(const TRect& bounds);
  explicit TPressureControl(TStream& s);
  uint16_t StreamType() const override { return stPressureControl; }
  bool Imperial = false;
  // Redraws in the new unit; the position stays, so the stored byte changes.
  void SetUnit(bool imperial);
  uint8_t ToByte(int position) const override;
  int FromByte(uint8_t byte) const override;
  std::string Text(int position) const override;
};

// Control C: the oxygen limit 1.20 .. 1.95 bar; the byte is the position.
class TOxygenControl : public TStepControl {
 public:
  explicit TOxygenControl(const TRect& bounds);
  uint8_t ToByte(int position) const override;
  int FromByte(uint8_t byte) const override;
  std::string Text(int position) const override;
};

// Control B: a horizontal scroll bar over positions 0..23, one data byte.
class TAdjustControl : public TScrollBar {
 public:
  explicit TAdjustControl(const TRect& bounds);
  // Whatever range the stream gives, the control keeps its positions 0..23.
  explicit TAdjustControl(TStream& s);
  uint16_t StreamType() const override { return stAdjustControl; }
  size_t DataSize() const override { return 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
};

// Shows the counter word (StrCounter above the value); never changes it.
class TCounterDisplay : public TView {
 public:
  TCounterDisplay(const TRect& bounds, std::string caption);
  uint16_t Value = 0;
  std::string Caption;
  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  const TPalette& GetPalette() const override;
};

// Holds one byte of a setting the model does not have: neither shown nor changed.
class TPlaceholder : public TView {
 public:
  TPlaceholder();
  uint8_t Byte = 0;
  size_t DataSize() const override { return 1; }
  void GetData(void* rec) override { *static_cast<uint8_t*>(rec) = Byte; }
  void SetData(const void* rec) override { Byte = *static_cast<const uint8_t*>(rec); }
};
