/*
 * Runs RunError, which never returns, in child processes and checks their exit codes and standard
 * error.
 */
#include "platform/rtl/runerror.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(RunError, RestoresTheScreenThenReportsAndExitsWithTheCode) {
  EXPECT_EXIT(
      {
        SetRunErrorCleanup([] { std::fputs("screen restored\n", stderr); });
        RunError(100, "QdREAL.TAB", "disk read error");
      },
      testing::ExitedWithCode(100), "screen restored\nRuntime error 100: QdREAL.TAB: disk read error\n");
}

TEST(RunError, ACleanupThatFailsAgainDoesNotLoop) {
  // The inner call finds no cleanup registered, so it exits with 5 before the outer message is
  // printed.
  EXPECT_EXIT(
      {
        SetRunErrorCleanup([] { RunError(5, "SCREEN", "access denied"); });
        RunError(2, "QD.DSK", "file not found");
      },
      testing::ExitedWithCode(5), "Runtime error 5: SCREEN: access denied");
}
