// The records of qd's own dialogs (Com, Plan): the bytes each field takes.
#include <gtest/gtest.h>

#include "platform/rtl/testing.h"
#include "qd/optionrecords.h"
#include "qd/plandialog.h"

namespace {

TEST(QdRecords, ComRecordIsPortThenNewDivesOnly) {
  ExpectRecordBytes<TComRecord>({
      {{0, 0}, {0, 0, 0, 0}},
      {{1, 1}, {1, 0, 1, 0}},  // COM2, new dives only: the defaults of QD.DSK
      {{3, 0}, {3, 0, 0, 0}},
  });
}

TEST(QdRecords, PlanRecordIsSevenWordsInFieldOrder) {
  TPlanChoice cold;
  cold.What = 0;
  cold.Depth = 4000;
  cold.Minutes = 12;
  cold.Water = -150;  // below zero: a signed word
  cold.Oxygen = 32;
  cold.Interval = 1440;
  cold.After = 1;
  ExpectRecordBytes<TPlanChoice>({
      {TPlanChoice{}, {1, 0, 0x08, 0x07, 30, 0, 0xD0, 0x07, 21, 0, 60, 0, 0, 0}},
      {cold, {0, 0, 0xA0, 0x0F, 12, 0, 0x6A, 0xFF, 32, 0, 0xA0, 0x05, 1, 0}},
  });
}

}  // namespace
