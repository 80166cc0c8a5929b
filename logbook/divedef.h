// The dive field descriptors and choice lists of the language file. One descriptor places one
// field of the dive in the detail pane and in the dive editor; choice lists hold the texts of
// the choice fields (altitude classes and two of the language's own), metric and imperial.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/collection.h"
#include "platform/rtl/stream.h"

constexpr uint16_t TypeDiveDefRec = 170;
constexpr uint16_t TypeChoiceList = 171;

// Descriptor kinds.
enum TDiveFieldKind : uint8_t {
  dkText = 16,
  dkMultiLineText = 17,
  dkNumber = 32,
  dkSignedNumber = 33,
  dkNumberIfMissing = 34,  // stays editable in a downloaded dive when the computer gave no value
  dkDate = 48,
  dkTime = 64,
  dkChoice = 128,
  dkFlags = 160,
  dkDiveType = 176,
  dkActivities = 177,
  dkSingleSeparator = 240,
  dkDoubleSeparator = 241,
};

constexpr int DiveFieldCount = 22;

class TDiveDefRec : public TStreamable {
 public:
  TDiveDefRec() = default;
  explicit TDiveDefRec(TStream& s);
  uint16_t StreamType() const override { return TypeDiveDefRec; }
  void Store(TStream& s) const override;
  static std::unique_ptr<TStreamable> Load(TStream& s);

  bool IsSeparator() const { return Kind == dkSingleSeparator || Kind == dkDoubleSeparator; }
  // Bytes the field takes in the dive's data block.
  int BlockSize() const;

  uint8_t Kind = 0;
  uint8_t LabelX = 0, ValueX = 0, Row = 0, Width = 0;
  uint8_t Size = 0;
  std::string Caption;  // at most 20 characters; "~" marks the hot key
  uint8_t ListNo = 0;
  uint8_t Conversion = 0;
  uint8_t AlwaysEditable = 0;
};

// A list of strings, stored as Count, Limit, Delta and the strings.
class TChoiceList : public TStreamable {
 public:
  TChoiceList() = default;
  explicit TChoiceList(TStream& s);
  uint16_t StreamType() const override { return TypeChoiceList; }
  void Store(TStream& s) const override;
  static std::unique_ptr<TStreamable> Load(TStream& s);

  int Count() const { return static_cast<int>(Items.size()); }
  // The item's text; empty for an index the list does not have.
  std::string At(int index) const;

  std::vector<std::string> Items;
  int16_t Limit = 0;
  int16_t Delta = 0;
};

void RegisterDiveDefTypes();

// The key of descriptor i in the language file: "DiveDefRec" and the character 48 + i.
std::string DiveDefKey(int index);
// The key of choice list 1..3 in metric (0) or imperial (1) units: "ListDef" + list + units.
std::string ChoiceListKey(int list, int units);
