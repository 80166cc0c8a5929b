// A simulated dive computer's contents: the scenario that divesim builds its memory from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/memorymap.h"

// The longest dive a scenario holds: ten hours of readings.
constexpr size_t MaxScenarioReadings = 3 * 600;

// A dive given by its depth and time, whose readings are made up from them.
struct TSquareDive {
  double Depth = 18;  // metres
  int Minutes = 40;   // the dive's time with a direct ascent and the safety stop
};

struct TSimDive {
  std::vector<double> Depths;                    // metres, one reading every 20 s
  std::optional<TSquareDive> Square;             // the depth and time Depths were made from
  std::vector<std::pair<int, int>> Marks;        // reading index, mark bits (1 RBT, 2 up, 4 down, 8 breathing)
  std::vector<std::pair<int, int>> Events;       // group index (3 readings each), event byte
  double Temperature = 20.0;                     // water, degrees Celsius
  int PressureUsed = 0;                          // bar; 0 = none
  int Altitude = 0;                              // altitude class 0..3
  std::optional<int> MinutesBefore;              // start, minutes before the download
  std::optional<int> SurfaceInterval;            // minutes after the previous dive's end
  int Mix = 0;                                   // nitrox models: mix index 0..15
  int PpO2 = 4;                                  // nitrox models: ppO2 limit index 0..15
  bool Profile = true;                           // false: the profile was overwritten long ago
};

struct TScenario {
  uint8_t Kind = KindMemory;
  uint8_t Model = 0x22;
  uint32_t Serial = 0x012345;                    // 24 bits
  uint32_t Clock = 200000000;                    // half-seconds at the download
  std::optional<int> NextSlot;                   // log ring slot the next dive overwrites
  int RingStart = 0;                             // profile ring offset of the oldest kept profile's marker
  std::vector<std::pair<int, int>> Settings;     // address, byte (the user settings' addresses)
  std::vector<TSimDive> Dives;                   // oldest first
};

// Parses a JSON scenario; on error returns nullopt and the reason. A dive given by max_depth and
// minutes gets the readings of SquareDiveReadings (tools/divesim/ascent.h) without the model's
// stops; AddModelStops (tools/divesim/squaredives.h) adds them.
std::optional<TScenario> ParseScenario(const std::string& text, std::string& error);

// Several dives: a repetitive dive, a deep dive with marks, a nitrox dive on a nitrox model,
// with the log ring and the profile ring wrapping.
TScenario DemoScenario();
