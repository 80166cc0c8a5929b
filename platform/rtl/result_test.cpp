#include "platform/rtl/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

TResult<std::unique_ptr<int>> Parse(const std::string& text) {
  if (text.empty()) return Failure("nothing to read");
  return std::make_unique<int>(std::stoi(text));
}

TResult<> Check(bool good) {
  if (!good) return Failure("not good");
  return {};
}

TEST(Result, CarriesTheValueOrTheReason) {
  TResult<std::unique_ptr<int>> read = Parse("42");
  ASSERT_TRUE(read);
  EXPECT_EQ(read.Error(), "");
  EXPECT_EQ(*read.Value(), 42);
  std::unique_ptr<int> taken = std::move(read).Value();  // a value that only moves is handed out
  EXPECT_EQ(*taken, 42);

  TResult<std::unique_ptr<int>> failed = Parse("");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Error(), "nothing to read");
  EXPECT_THROW(failed.Value(), std::bad_optional_access);  // never a value that is not there
}

TEST(Result, WithoutAValueOnlyTheReason) {
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Check(true).Error(), "");
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(Check(false).Error(), "not good");
  EXPECT_FALSE(TResult<>(Failure("")).Ok());  // a failure without a text is still a failure
}

}  // namespace
