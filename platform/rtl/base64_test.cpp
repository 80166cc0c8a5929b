/*
 * Compares the encoder with known pairs whose lengths leave every remainder by three.
 */
#include "platform/rtl/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, TheVectorsOfItsStandard) {
  // The explicit length 3 keeps the zero byte, where a C string would end.
  const std::pair<std::string, std::string> cases[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64({bytes.begin(), bytes.end()}), text) << text;
}

}  // namespace
