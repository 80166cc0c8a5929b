/*
 * Checks the exact bytes of the clipboard sequence and which terminal types are refused it.
 */
#include "platform/pc/osc52.h"

#include <gtest/gtest.h>

namespace {

TEST(Osc52, TheTextGoesInBase64BetweenTheSequencesEnds) {
  // The degree sign is two bytes in UTF-8, which makes 13 in all, so the base64 ends in "==".
  EXPECT_EQ(Osc52Copy("Dive 7\n22 \u00B0C"), "\033]52;c;RGl2ZSA3CjIyIMKwQw==\a");
  EXPECT_EQ(Osc52Copy(""), "\033]52;c;\a");
  const std::pair<const char*, bool> terms[] = {{"xterm-256color", true}, {"tmux-256color", true}, {"xterm-kitty", true},
                                                {"", true}, {"linux", false}, {"linux-16color", false}};
  for (const auto& [term, takes] : terms) EXPECT_EQ(TerminalMayTakeOsc52(term), takes) << term;
}

}  // namespace
