/*
 * Feeds the tracker hand-made reports with invented times, so no result depends on a real clock.
 */
#include "platform/pc/mouse.h"

#include <gtest/gtest.h>

namespace {
TDisplayEvent Raw(TDisplayEventKind kind, int x, int y, uint8_t buttons) {
  TDisplayEvent e;
  e.Kind = kind;
  e.X = static_cast<int16_t>(x);
  e.Y = static_cast<int16_t>(y);
  e.Buttons = buttons;
  return e;
}
}  // namespace

TEST(Mouse, DoubleClickNeedsSamePlaceAndTime) {
  TMouseTracker m;
  EXPECT_FALSE(m.Translate(Raw(deMouseDown, 5, 5, 1), 0).Double);
  m.Translate(Raw(deMouseUp, 5, 5, 0), 50);
  EXPECT_TRUE(m.Translate(Raw(deMouseDown, 5, 5, 1), 200).Double);
  m.Translate(Raw(deMouseUp, 5, 5, 0), 250);
  EXPECT_FALSE(m.Translate(Raw(deMouseDown, 5, 5, 1), 300).Double);  // third click starts anew
  m.Translate(Raw(deMouseUp, 5, 5, 0), 310);
  // The previous press was at 300, so 1700 ms have passed against a limit of 400.
  EXPECT_FALSE(m.Translate(Raw(deMouseDown, 5, 5, 1), 2000).Double);  // too late
  m.Translate(Raw(deMouseUp, 5, 5, 0), 2010);
  // Only 100 ms after the last press, so the changed column alone decides.
  EXPECT_FALSE(m.Translate(Raw(deMouseDown, 6, 5, 1), 2100).Double);  // elsewhere
}

TEST(Mouse, AutoRepeatWhileHeld) {
  TMouseTracker m;
  m.Translate(Raw(deMouseDown, 1, 1, 1), 1000);
  TMouseEvent e;
  EXPECT_FALSE(m.AutoRepeat(1100, e));
  // The press at 1000 makes the first repeat due at 1400.
  EXPECT_EQ(m.MsUntilRepeat(1100), 300);
  EXPECT_TRUE(m.AutoRepeat(1400, e));
  EXPECT_EQ(e.Kind, meAuto);
  // The repeat at 1400 moved the next one to 1480.
  EXPECT_FALSE(m.AutoRepeat(1450, e));
  EXPECT_TRUE(m.AutoRepeat(1480, e));
  m.Translate(Raw(deMouseUp, 1, 1, 0), 1500);
  EXPECT_EQ(m.MsUntilRepeat(1500), -1);
  EXPECT_FALSE(m.AutoRepeat(5000, e));
}
