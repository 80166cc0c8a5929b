// The model over a whole sample array: a 700-sample dive with a long decompression; the no-stop
// table; plans of long dives against one replay of the planned dive.
#include <benchmark/benchmark.h>

#include <chrono>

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

TPlanRequest RestedRequest() {
  TPlanRequest request;
  request.Tables = NEREOLOG_TABLE_DIR;
  request.Computer.ModelCode = DefaultPlanModelCode;
  request.Computer.Start = RestedStart(1);
  return request;
}

// The planner's no-stop table, 14 depths searched minute by minute on the plan builder.
void BM_NoStopTable(benchmark::State& state) {
  const TPlanRequest request = RestedRequest();
  for (auto _ : state) {
    std::vector<TNoStopEntry> table = NoStopTable(request, false);
    benchmark::DoNotOptimize(table.back().Minutes);
  }
}
BENCHMARK(BM_NoStopTable)->Unit(benchmark::kMillisecond);

// A plan of 35 m for 30, 60 and 90 minutes (its stops, each held minute by minute until the
// computer clears it, and the no-stop bottom time of its depth). "replays" is the plan's time in
// replays of its own dive: it stays a small number as the plan grows, where planning from the
// start at every trial minute grew with the square of the plan's length.
void BM_LongPlan(benchmark::State& state) {
  TPlanRequest request = RestedRequest();
  request.Pressure = 3.5;
  request.Minutes = static_cast<double>(state.range(0));
  TPlan plan = MakePlan(request);
  const TDecoTables tables = ReadDecoTables(request.Tables);
  TProfileDive profile;
  LoadProfileDive(*plan.Dive, profile);
  constexpr int Replays = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < Replays; ++k) RunDecoModel(profile, nullptr, tables);
  const std::chrono::duration<double> replay = (std::chrono::steady_clock::now() - start) / Replays;
  std::chrono::duration<double> planning{0};
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    plan = MakePlan(request);
    planning += std::chrono::steady_clock::now() - begin;
    benchmark::DoNotOptimize(plan.RunMinutes);
  }
  state.counters["stop_minutes"] = plan.AscentMinutes;
  state.counters["replay_ms"] = replay.count() * 1000;
  state.counters["replays"] = planning.count() / static_cast<double>(state.iterations()) / replay.count();
}
BENCHMARK(BM_LongPlan)->Arg(30)->Arg(60)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
