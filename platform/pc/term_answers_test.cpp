#include "platform/pc/term_answers.h"

#include <gtest/gtest.h>

namespace {

// The answers of kitty and of xterm (VT340), fed whole and one byte at a time, with keys typed
// between them: the same answers, and the keys handed on in their order.
TEST(TermAnswers, AnswersArePickedOutOfTypedKeysHoweverTheyAreCut) {
  const std::string kitty = "a\033_Gi=31;OK\033\\\033[?1016;2$y\033[A\033[6;18;9t\033[4;396;639tb\033[?62;c";
  const std::string xterm = "\033[?1016;1$y\033[?2;0;600;520S\033x\033[?63;1;2;4;6;9;15;22c";
  for (size_t piece : {kitty.size() + xterm.size(), size_t{1}, size_t{3}}) {
    TTermAnswerReader reader;
    std::string typed;
    const std::string all = kitty + xterm;
    for (size_t at = 0; at < all.size(); at += piece) typed += reader.Feed(all.substr(at, piece));
    typed += reader.Finish();
    const TTermAnswers& a = reader.Answers();
    EXPECT_EQ(typed, "a\033[Ab\033x") << piece;
    EXPECT_TRUE(a.Kitty);
    EXPECT_TRUE(a.Sixel);
    EXPECT_TRUE(a.PixelMouse);
    EXPECT_EQ(a.DeviceAttributes, 2);
    EXPECT_EQ(a.CellWidth, 9);
    EXPECT_EQ(a.CellHeight, 18);
    EXPECT_EQ(a.AreaWidth, 639);
    EXPECT_EQ(a.AreaHeight, 396);
    EXPECT_EQ(a.SixelMaxWidth, 600);
    EXPECT_EQ(a.SixelMaxHeight, 520);
  }
}

TEST(TermAnswers, WhatSaysNoIsNoAnswer) {
  struct {
    std::string Bytes;
    bool Kitty, Sixel, PixelMouse;
  } cases[] = {
      {"\033_Gi=31;ENOTSUPPORTED:no\033\\", false, false, false},  // kitty's refusal
      {"\033_Gi=7;OK\033\\", false, false, false},                 // another image's answer
      {"\033[?1;2c", false, false, false},                         // a VT100: no attribute 4
      {"\033[?4;6c", false, false, false},                         // a VT132: 4 is its class
      {"\033[?1016;0$y\033[?1016;4$y", false, false, false},       // not known, reset for good
      {"\033[?2;3;0;0S", false, false, false},                     // a failed geometry answer
      {"\033]11;rgb:0000/0000/0000\a\033P1$r0m\033\\", false, false, false},
  };
  for (const auto& c : cases) {
    TTermAnswerReader reader;
    EXPECT_EQ(reader.Feed(c.Bytes), "") << testing::PrintToString(c.Bytes);
    EXPECT_EQ(reader.Answers().Kitty, c.Kitty);
    EXPECT_EQ(reader.Answers().Sixel, c.Sixel);
    EXPECT_EQ(reader.Answers().PixelMouse, c.PixelMouse);
    EXPECT_EQ(reader.Answers().SixelMaxWidth, 0);
  }
}

// A broken or endless sequence neither stops the reader nor grows it without bound.
TEST(TermAnswers, BrokenAndEndlessSequencesAreDropped) {
  TTermAnswerReader reader;
  EXPECT_EQ(reader.Feed("\033[?6\x01" "2;4c"), "\x01" "2;4c");
  EXPECT_FALSE(reader.Answers().Sixel);
  std::string endless = "\033_G" + std::string(10000, 'A');
  EXPECT_EQ(reader.Feed(endless), "");
  EXPECT_EQ(reader.Feed("\033[?62;4c"), "");
  EXPECT_TRUE(reader.Answers().Sixel);
  EXPECT_EQ(reader.Feed("\033[?62;"), "");
  EXPECT_EQ(reader.Finish(), "\033[?62;");  // cut off at the end: handed on, for the key decoder
}

}  // namespace
