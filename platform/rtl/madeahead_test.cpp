#include "platform/rtl/madeahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

// Early indices take longest, so later ones are made first and must wait for their turn.
std::string Slow(size_t k, size_t count) {
  std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - k)));
  return std::to_string(k);
}

TEST(MadeAhead, HandsOutEveryResultInOrderWhateverTheThreadsAndWindow) {
  for (size_t threads : {1, 3, 16}) {
    const size_t count = 300;
    TMadeAhead<std::string> made(count, [&](size_t k) { return Slow(k, count); }, threads);
    for (size_t k = 0; k < count; ++k) ASSERT_EQ(made.Next(), std::to_string(k)) << threads << " threads";
  }
}

TEST(MadeAhead, ThrowsWhatAMakeThrewAtItsOwnPlace) {
  TMadeAhead<int> made(10, [](size_t k) -> int {
    if (k == 4) throw std::runtime_error("dive 5");
    return static_cast<int>(k);
  }, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(made.Next(), k);
  EXPECT_THROW(made.Next(), std::runtime_error);
  EXPECT_EQ(made.Next(), 5);
}

TEST(MadeAhead, StopsWithinTheWindowWhenTheCallerGivesUp) {
  std::atomic<size_t> makes{0};
  {
    TMadeAhead<int> made(100000, [&](size_t k) { return static_cast<int>(++makes + k * 0); }, 4);
    made.Next();
  }
  // Only the window ahead of the one result taken was made, not the whole count.
  EXPECT_LT(makes.load(), 100u);
  TMadeAhead<int> none(0, [](size_t) { return 0; });
}

}  // namespace
