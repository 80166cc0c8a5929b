// The made-up dives ascend as a diver does: 10 m/min, the safety stop, each stop the computer
// demands; and replayed on the computer's model, as qd replays them, no reading leaves a stop
// early.
#include "tools/divesim/ascent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/decode.h"
#include "link/memimage.h"
#include "platform/rtl/readfile.h"
#include "profile/decomodel.h"
#include "profile/samples.h"
#include "tools/divesim/image_builder.h"
#include "tools/divesim/squaredives.h"

namespace {

// The first reading of the ascent: the last one deeper than the bottom's swimming leaves.
size_t AscentStart(const std::vector<double>& d, double depth) {
  size_t i = d.size() - 1;
  while (i > 0 && d[i - 1] < depth - 1.6) --i;
  return i > 0 ? i - 1 : 0;
}

TEST(SquareDive, AscendsAtTenMetresAMinuteWithTheSafetyStop) {
  const struct {
    double Depth;
    int Minutes;
    bool SafetyStop;
  } cases[] = {{38, 28, true}, {18, 45, true}, {10, 20, true}, {6, 30, false}, {41, 3, true}, {250, 600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Depth);
    std::vector<double> d = SquareDiveReadings(c.Depth, c.Minutes, MaxScenarioReadings);
    EXPECT_LE(d.size(), std::max<size_t>(static_cast<size_t>(c.Minutes) * 3, 60u));
    if (c.Minutes >= 20) {
      EXPECT_GE(d.size() + 2, static_cast<size_t>(c.Minutes) * 3);
    }
    EXPECT_EQ(d.front(), 0);
    EXPECT_EQ(d.back(), 0);
    for (size_t i = AscentStart(d, c.Depth); i + 1 < d.size(); ++i)
      EXPECT_LE(d[i] - d[i + 1], AscentPerReading + 1e-9) << i;
    long atStop = std::count(d.begin(), d.end(), SafetyStopDepth);
    EXPECT_EQ(atStop, c.SafetyStop ? SafetyStopReadings : 0);
  }
}

TEST(SquareDive, HoldsEachStopDemandedUntilItClears) {
  // A computer that demands 9 m for ten readings of the ascent, then 3 m for five.
  size_t demanded = 0;
  auto stopAfter = [&](const std::vector<double>& readings) {
    if (readings.back() > 12) return 0.0;
    ++demanded;
    return demanded <= 10 ? 9.0 : demanded <= 25 ? 3.0 : 0.0;
  };
  std::vector<double> d = SquareDiveReadings(30, 30, MaxScenarioReadings, stopAfter);
  // Held at or just below the stop: the computer logs 1/64 bar.
  auto at = [&](double depth) { return std::count_if(d.begin(), d.end(), [&](double x) { return x >= depth && x < depth + 0.16; }); };
  EXPECT_GE(at(9), 9);
  EXPECT_EQ(std::count(d.begin(), d.end(), SafetyStopDepth), SafetyStopReadings);
  EXPECT_GE(at(3), 2);
  EXPECT_GT(d.size(), 90u);  // the stops come on top of the 30 minutes
  EXPECT_EQ(d.back(), 0);
}

// The sample logbook's computer and the demo, each dive replayed as qd decodes it.
TEST(SquareDive, ReplayedOnTheModelNoReadingLeavesAStopEarly) {
  const TDecoTables tables = ReadDecoTables(NEREOLOG_TABLE_DIR);
  TResult<std::string> text = ReadSmallFile(NEREOLOG_SAMPLE_SCENARIO, 1 << 20);
  ASSERT_TRUE(text) << text.Error();
  std::string error;
  std::optional<TScenario> sample = ParseScenario(text.Value(), error);
  ASSERT_TRUE(sample) << error;
  int stops = 0;
  for (TScenario s : {*sample, DemoScenario()}) {
    AddModelStops(s, tables);
    TMemoryImage image;
    image.Kind = KindMemory;
    TComputerMemory memory = BuildMemory(s);
    std::copy(memory.begin(), memory.end(), image.Bytes.begin());
    TLogbook logbook;
    TDecodeContext context;
    context.Clock = s.Clock;
    context.NewDivesOnly = false;
    ASSERT_EQ(DecodeImage(image, logbook, context).Inserted, static_cast<int>(s.Dives.size()));
    for (int k = 0; k < logbook.Count(); ++k) {
      const TDive& dive = *logbook.At(k);
      if (!dive.Profile || !s.Dives[static_cast<size_t>(k)].Square) continue;
      SCOPED_TRACE(k);
      auto p = std::make_unique<TProfileDive>();
      ASSERT_TRUE(LoadProfileDive(dive, *p));
      RunDecoModel(*p, nullptr, tables);
      for (int j = 1; j + 1 < p->LastSample; ++j) {
        const TProfileSample& now = p->Samples[static_cast<size_t>(j)];
        double next = SamplePressure(p->Samples[static_cast<size_t>(j + 1)]);
        // 10 m/min, with the 1/64 bar the readings are logged in.
        EXPECT_LE(SamplePressure(now) - next, AscentPerReading / 10 + 1.0 / 64) << j;
        if (now.DecoLevel > 0 && next < SamplePressure(now)) {
          ++stops;
          EXPECT_GE(next, StopPressure(p->AltitudeClass, now.DecoLevel)) << j;
        }
        for (uint8_t saturation : now.Saturation) EXPECT_LE(saturation, 100) << j;
      }
    }
  }
  EXPECT_GT(stops, 0);  // some dives have stops to hold
}

}  // namespace
