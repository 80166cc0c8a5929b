#include "platform/rtl/updatelock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "platform/rtl/testing.h"

namespace {

// Locks are per open file, so two locks of one process hold each other back as two programs do.
class UpdateLock : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = TestDir() + "updatelock/";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::ofstream(Dir + "DIVES.LOG") << "first";
  }
  // True when another program could take the lock of the file now.
  bool Free(const std::string& name) {
    TUpdateLock probe;
    return probe.Lock(Dir + name, 0).Ok();
  }
  std::string Dir;
};

TEST_F(UpdateLock, ASecondWriterWaitsAndIsToldOnce) {
  TUpdateLock first, second;
  ASSERT_TRUE(first.Lock(Dir + "DIVES.LOG"));
  int told = 0;
  TResult<> waited = second.Lock(Dir + "DIVES.LOG", 50, [&] { ++told; });
  EXPECT_NE(waited.Error().find("another program is writing it"), std::string::npos) << waited.Error();
  EXPECT_EQ(told, 1);
  first.Unlock();
  EXPECT_TRUE(second.Lock(Dir + "DIVES.LOG", 50, [&] { ++told; }));
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(Free("DIVES.LOG"));
}

TEST_F(UpdateLock, AWaiterTakesTheFileTheSaveLeftUnderTheName) {
  TUpdateLock first;
  ASSERT_TRUE(first.Lock(Dir + "DIVES.LOG"));
  TUpdateLock second;
  TResult<> waited = Failure("not yet");
  std::thread waiter([&] { waited = second.Lock(Dir + "DIVES.LOG"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The first writer saves: a new file under the name, then the old file's lock goes.
  ASSERT_TRUE(SaveFileSafely(Dir + "DIVES.LOG", 64, [](TStream& out) { out.Write("second", 6); }));
  first.Unlock();
  waiter.join();
  EXPECT_TRUE(waited) << waited.Error();
  // Held on the new file: a third writer, who opens the new file, is held back.
  EXPECT_FALSE(Free("DIVES.LOG"));
}

TEST_F(UpdateLock, ALogbookNotYetMadeIsLockedThroughItsFolder) {
  TUpdateLock first;
  ASSERT_TRUE(first.Lock(Dir + "NEW.LOG"));
  EXPECT_FALSE(Free("NEW.LOG"));
  EXPECT_TRUE(Free("DIVES.LOG"));
  first.Unlock();
  EXPECT_TRUE(Free("NEW.LOG"));
  EXPECT_FALSE(first.Lock(Dir + "missing/NEW.LOG"));
}

}  // namespace
