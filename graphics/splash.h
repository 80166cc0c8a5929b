// The splash screens: qd's animated diver over QD.BMP, qc's still picture QC.BMP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bgi/graph.h"

// The texts of the qd splash: language strings 60 (message panel), 70, 80 and 90 (the three lines).
struct TSplashTexts {
  std::string String60, String70, String80, String90;
};

struct TSplashOptions {
  std::optional<uint32_t> Seed;  // fixed random numbers (tests); otherwise seeded from the clock
  int Cycles = -1;               // stop after this many cycles (tests, demos); −1: until Enter
  bool Fast = false;             // no waiting between steps (tests, benchmarks)
};

// qd: runs until Enter (or, when the display's input has run out, for one cycle); returns at once when there is no bitmap mode or QD.BMP is unusable. A
// missing or short QD.DIV ends the program with a run-time error.
void RunSplash(TGraphics& graphics, const TSplashTexts& texts, const TSplashOptions& options = {});

// qc: QC.BMP for seven seconds or until a key; then graphics is closed.
void RunQcSplash(TGraphics& graphics);

// Waits until the monotonic time deadlineMs, the display's input and serial handlers served.
void WaitUntilMs(int64_t deadlineMs);
