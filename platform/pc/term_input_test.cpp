#include "platform/pc/term_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/keys.h"

namespace {
// Each call uses a new decoder, so no pending bytes or button state leak between cases. Mouse
// events are skipped.
std::vector<uint16_t> Keys(const std::string& bytes, bool flush = false) {
  TTermInputDecoder d;
  d.Feed(bytes.data(), bytes.size());
  if (flush) d.FlushPending();
  std::vector<uint16_t> keys;
  TDisplayEvent e;
  while (d.Next(e))
    if (e.Kind == deKey) keys.push_back(e.KeyCode);
  return keys;
}
}  // namespace

TEST(TermInput, DecodesKeysAndSequences) {
  // Codes hold the scan code in the high byte and the character in the low one: 'a' is 0x1E61. The
  // Alt+5 string is written in two pieces because a hex escape would swallow the 5.
  struct {
    std::string Bytes;
    uint16_t Key;
  } cases[] = {
      {"a", 0x1E61},          {"\r", kbEnter},        {"\x7F", kbBack},        {"\t", kbTab},
      {"\x1B[Z", kbShiftTab}, {"\x1B[A", kbUp},       {"\x1BOB", kbDown},      {"\x1B[1;5D", kbCtrlLeft},
      {"\x1B[1;5C", kbCtrlRight}, {"\x1B[H", kbHome}, {"\x1B[4~", kbEnd},      {"\x1B[5~", kbPgUp},
      {"\x1B[6~", kbPgDn},    {"\x1B[2~", kbIns},     {"\x1B[3~", kbDel},      {"\x1BOP", kbF1},
      {"\x1B[15~", kbF5},     {"\x1B[21~", kbF10},    {"\x1B[24~", kbF12},     {"\x1B[1;3R", kbAltF3},
      {"\x1Bx", kbAltX},      {"\x1BX", kbAltX},      {"\x1B" "5", static_cast<uint16_t>(kbAlt1 + 4 * 0x100)},
      {"\x03", 0x2E03},       {"\xC3\xA9", 0x0082},   {"\xE2\x96\x91", 0x00B0},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> keys = Keys(c.Bytes);
    // Exactly one key also proves that no part of a sequence leaked out as typed characters; the
    // assert guards keys[0] as well.
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(c.Bytes);
    EXPECT_EQ(keys[0], c.Key) << testing::PrintToString(c.Bytes);
  }
}

TEST(TermInput, LoneEscapeWaitsThenIsEsc) {
  TTermInputDecoder d;
  d.Feed("\x1B", 1);
  TDisplayEvent e;
  EXPECT_FALSE(d.Next(e));
  EXPECT_TRUE(d.HasPending());
  d.FlushPending();
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.KeyCode, kbEsc);
  // A sequence split over two reads is still one key.
  d.Feed("\x1B[1;", 4);
  // The unfinished sequence stays buffered, and the next two bytes complete it as "1;5" with final
  // A.
  EXPECT_FALSE(d.Next(e));
  d.Feed("5A", 2);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.KeyCode, kbCtrlUp);
}

TEST(TermInput, RefusesWhatCodePage437Lacks) {
  TTermInputDecoder d;
  std::string bytes = "\xE2\x82\xAC" "b\xFF" "c";  // euro sign, b, a broken byte, c
  d.Feed(bytes.data(), bytes.size());
  std::vector<uint16_t> keys;
  TDisplayEvent e;
  while (d.Next(e)) keys.push_back(e.KeyCode);
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x3062, 0x2E63}));
  // The euro sign counts once, being decoded whole before it is refused; the byte FF is the
  // second.
  EXPECT_EQ(d.Refused, 2);
  // Half a character waits for its rest.
  EXPECT_TRUE(Keys("\xC3").empty());
}

TEST(TermInput, SgrMouseReports) {
  TTermInputDecoder d;
  // Left press, move with left held, left release, right press, wheel; one Feed queues them all.
  std::string bytes = "\x1B[<0;11;5M\x1B[<32;12;5M\x1B[<0;12;5m\x1B[<2;1;1M\x1B[<64;1;1M";
  d.Feed(bytes.data(), bytes.size());
  TDisplayEvent e;
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.Kind, deMouseDown);
  EXPECT_EQ(e.X, 10);
  EXPECT_EQ(e.Y, 4);
  EXPECT_EQ(e.Buttons, mbLeftButton);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.Kind, deMouseMove);
  EXPECT_EQ(e.X, 11);
  EXPECT_EQ(e.Buttons, mbLeftButton);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.Kind, deMouseUp);
  // The final 'm' marks the release, although its button code 0 equals that of the press.
  EXPECT_EQ(e.Buttons, 0);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.Kind, deMouseDown);
  EXPECT_EQ(e.Buttons, mbRightButton);
  EXPECT_FALSE(d.Next(e));  // the wheel is ignored
}

// A burst (a paste, keys over ssh, a held key while the program is busy) fed in reads of any
// size, split anywhere, decodes to every key it holds, in order, however much is fed before the
// first key is taken.
TEST(TermInput, KeepsEveryKeyOfABurstWhereverTheReadsSplitIt) {
  std::string burst;
  std::vector<uint16_t> expected;
  for (int i = 0; i < 1500; ++i) {
    burst += i % 3 == 0 ? "\x1B[B" : i % 3 == 1 ? "\x1B[1;5C" : "\xC3\xA9";
    expected.push_back(i % 3 == 0 ? kbDown : i % 3 == 1 ? kbCtrlRight : 0x0082);
  }
  for (size_t readSize : {size_t{1}, size_t{2}, size_t{5}, size_t{512}, burst.size()}) {
    TTermInputDecoder d;
    for (size_t at = 0; at < burst.size(); at += readSize) d.Feed(burst.data() + at, std::min(readSize, burst.size() - at));
    EXPECT_FALSE(d.HasPending());
    std::vector<uint16_t> keys;
    TDisplayEvent e;
    while (d.Next(e)) keys.push_back(e.KeyCode);
    EXPECT_EQ(keys, expected) << "reads of " << readSize;
  }
}

// Answers that the terminal sends after the questions' time-out are no keys; Alt with P still is.
TEST(TermInput, LateTerminalAnswersAreDropped) {
  struct {
    std::string Bytes;
    std::vector<uint16_t> Keys;
  } cases[] = {
      {"\x1B_Gi=31;OK\x1B\\a", {0x1E61}},
      {"\x1B[?62;4cb", {0x3062}},
      {"\x1B[?1016;2$yb", {0x3062}},
      {"\x1B[6;18;9tb", {0x3062}},
      {"\x1BP1$r0m\x1B\\b", {0x3062}},
      {"\x1B]11;rgb:0/0/0\ab", {0x3062}},
      {"\x1BP", {kbAltP}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.Bytes), c.Keys) << testing::PrintToString(c.Bytes);
  // An answer still arriving waits for its end; one whose end never comes is dropped.
  TTermInputDecoder d;
  const std::string start = "\x1B_Gi=31;O", end = "K\x1B\\";
  d.Feed(start.data(), start.size());
  TDisplayEvent e;
  EXPECT_FALSE(d.Next(e));
  EXPECT_TRUE(d.HasPending());
  d.Feed(end.data(), end.size());
  EXPECT_FALSE(d.Next(e));
  EXPECT_FALSE(d.HasPending());
  d.Feed(start.data(), start.size());
  d.FlushPending();
  EXPECT_FALSE(d.Next(e));
}

