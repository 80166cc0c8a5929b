// Operations on the dives of a logbook that the logbook window offers: renumbering, the time
// shift, the selection filter, and the texts of the dive type, activities and computer flags.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "logbook/logbook.h"

// Gives the dives, in logbook order, the numbers first, first + 1, ...
void Renumber(TLogbook& logbook, int16_t first);

// The record of the "Time" dialog.
struct TTimeShiftRecord {
  uint16_t Shift = 0;    // minutes; NoValue when the field is empty
  uint16_t Earlier = 0;  // 0 later, else earlier
  int16_t FromNumber = 0;
  int16_t ToNumber = 0;

  // As the "Time" dialog exchanges it: the four fields as 16-bit words in this order.
  static constexpr size_t RecordSize = 8;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TTimeShiftRecord FromBytes(const uint8_t* record);
};

// Moves the start times of the dives numbered FromNumber..ToNumber, carrying whole days into
// Date. Dive numbers are consecutive, so a number's index is number - (focused number - focused
// index). False, changing nothing, when the range or the shift is not valid. Dives without a
// start time keep it (there is nothing to move).
bool ShiftTimes(TLogbook& logbook, const TTimeShiftRecord& shift, int focusedIndex);

// The record of the "Sort" dialog (22 bytes in the dialog's data).
struct TFilterRecord {
  int32_t DateFrom = 0;
  int32_t DateTo = 0;
  uint16_t DepthOn = 0;
  int16_t DepthMin = 0;
  int16_t DepthMax = 0;
  uint16_t TypeMask = 0;
  uint16_t ActivityMask = 0;
  std::string ActivityText;

  // As the "Sort" dialog exchanges it: the dates as 32-bit day numbers, five 16-bit words, the
  // activity text as a new string reference (nil for an empty text); FromBytes takes the text
  // and releases the reference.
  static constexpr size_t RecordSize = 22;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TFilterRecord FromBytes(uint8_t* record);
};

bool FilterSelects(const TFilterRecord& filter, const TDive& dive);
// A logbook of the selected dives (Limit 100, Delta 25), telling of twin dives as the complete
// logbook does. It holds copies: while the filter is active nothing may change a dive, so the
// copies stay equal to the dives of the complete logbook.
std::unique_ptr<TLogbook> BuildFilteredLogbook(const TLogbook& logbook, const TFilterRecord& filter);

// The texts of the detail pane and the editor, from the language strings.
std::string DiveTypeText(uint16_t diveType);
// The activities as the pane and the editor show them, cut to 60 characters.
std::string ActivitiesText(uint16_t activities, const std::string& activityText);
// The same text whole, for what has room for it (the exports).
std::string WholeActivitiesText(uint16_t activities, const std::string& activityText);
std::string ComputerFlagsText(uint16_t flags);

// A language text without its hot-key marks "~".
std::string WithoutTilde(const std::string& s);
