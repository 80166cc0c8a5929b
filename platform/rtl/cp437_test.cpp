/*
 * Checks search folding on samples written as UTF-8, converted to code page 437 first.
 */
#include "platform/rtl/cp437.h"

#include <gtest/gtest.h>

namespace {

std::string Cp437(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp437(utf8, out)) << utf8;
  return out;
}

// The expected strings are split after "\x9C" because a hex escape would swallow the following 5
// as another digit.
TEST(FoldForSearch, LettersLoseCaseAndAccentsAndOtherCharactersStay) {
  struct {
    const char* Text;
    const char* Folded;
  } cases[] = {
      {"Dahab", "dahab"},
      {"ÉCOLE Élève", "ecole eleve"},
      {"Ägäis Öland Über", "agais oland uber"},
      {"Çà âå ïîìí ôòó ûùú ÿ", "ca aa iiii ooo uuu y"},
      {"Señor NIÑO", "senor nino"},
      {"Straße", "strasse"},
      {"Æsir læst", "aesir laest"},
      {"£5 ¥ ½ 25.5m ♦", "\x9C" "5 \x9D \xAB 25.5m \x04"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldForSearch(Cp437(c.Text)), c.Folded) << c.Text;
}

}  // namespace
