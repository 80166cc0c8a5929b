// Clusters: a column-wise list of items with one focused item (Sel). Radio buttons hold the
// index of the chosen item, check boxes a bit per item; both exchange 2 bytes of data (uint16).
// Items are chosen by Space, by the mouse, or by Alt with an item's hot key.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);
  explicit TCluster(TStream& s);
  uint16_t StreamType() const override { return stCluster; }
  void Store(TStream& s) const override;

  uint32_t Value = 0;
  int Sel = 0;
  std::vector<std::string> Strings;

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  const TPalette& GetPalette() const override;

  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int item) { (void)item; }
  // The marker drawn before an item: " ( ) " / " [ ] ", with the mark character.
  virtual std::string Icon() const = 0;
  virtual char MarkChar() const = 0;

 protected:
  int Column(int item) const;
  int Row(int item) const { return Size.Y > 0 ? item % Size.Y : 0; }
  int FindSel(TPoint p) const;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  uint16_t StreamType() const override { return stRadioButtons; }
  bool Mark(int item) const override { return static_cast<int>(Value) == item; }
  void Press(int item) override { Value = static_cast<uint32_t>(item); }
  void MovedTo(int item) override { Value = static_cast<uint32_t>(item); }
  void SetData(const void* rec) override;
  std::string Icon() const override { return " ( ) "; }
  char MarkChar() const override { return 7; }
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  uint16_t StreamType() const override { return stCheckBoxes; }
  bool Mark(int item) const override { return item < 32 && (Value >> item) & 1; }
  void Press(int item) override { if (item < 32) Value ^= 1u << item; }
  std::string Icon() const override { return " [ ] "; }
  char MarkChar() const override { return 'X'; }
};
