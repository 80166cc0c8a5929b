// The model over a whole sample array: a 700-sample dive with a long decompression; the no-stop table.
#include <benchmark/benchmark.h>

#include "profile/decomodel.h"
#include "profile/plan.h"
#include "profile/testing.h"

namespace {

void BM_RunDecoModel(benchmark::State& state) {
  TSquareDive shape;
  shape.DepthMetres = 45;
  shape.BottomMinutes = 40;
  shape.WaterTemp = 12;
  shape.Work = 3;
  shape.Stops = {{12, 5}, {9, 15}, {6, 40}, {3, 100}};
  shape.SurfaceMinutes = 30;
  auto dive = SquareDive(shape);
  TProfileDive profile;
  LoadProfileDive(*dive, profile);
  int deco = 0;
  for (auto _ : state) {
    RunDecoModel(profile, nullptr, NEREOLOG_TABLE_DIR);
    benchmark::DoNotOptimize(profile.Samples[350].StopTime);
  }
  for (int k = 0; k <= profile.LastSample; ++k) deco += profile.Samples[k].DecoLevel > 0;
  state.counters["samples"] = profile.LastSample + 1;
  state.counters["samples_in_deco"] = deco;
}
BENCHMARK(BM_RunDecoModel)->Unit(benchmark::kMillisecond);

// The planner's no-stop table, 14 depths (the target is well under 50 ms).
void BM_NoStopTable(benchmark::State& state) {
  TPlanRequest request;
  request.Tables = NEREOLOG_TABLE_DIR;
  request.Computer.ModelCode = 0xF2;
  request.Computer.Start = RestedStart(1);
  for (auto _ : state) {
    std::vector<TNoStopEntry> table = NoStopTable(request, false);
    benchmark::DoNotOptimize(table.back().NoStopTime);
  }
}
BENCHMARK(BM_NoStopTable)->Unit(benchmark::kMillisecond);

}  // namespace
