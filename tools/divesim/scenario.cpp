#include "tools/divesim/scenario.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

int IntOf(const json& v) {
  if (v.is_string()) return static_cast<int>(std::stol(v.get<std::string>(), nullptr, 0));
  return v.get<int>();
}

std::vector<std::pair<int, int>> PairsOf(const json& v) {
  std::vector<std::pair<int, int>> out;
  for (const auto& p : v) out.emplace_back(IntOf(p.at(0)), IntOf(p.at(1)));
  return out;
}

// A dive that goes down to `depth` metres for `minutes`, with a safety stop.
std::vector<double> SquareProfile(double depth, int minutes) {
  std::vector<double> d;
  int readings = minutes * 3;
  for (int i = 0; i < readings; ++i) {
    double t = i / 3.0;
    double level;
    if (t < 3) {
      level = depth * (t / 3);
    } else if (t < minutes - 6) {
      level = depth - 1.5 * std::sin(t);
    } else if (t < minutes - 4) {
      level = 5.0;
    } else {
      level = 5.0 * (minutes - t) / 4;
    }
    d.push_back(std::max(0.0, level));
  }
  return d;
}

}  // namespace

std::optional<TScenario> ParseScenario(const std::string& text, std::string& error) {
  try {
    json j = json::parse(text);
    TScenario s;
    if (j.contains("kind")) {
      std::string k = j["kind"].is_string() ? j["kind"].get<std::string>() : std::to_string(j["kind"].get<int>());
      if (k == "AA" || k == "0xAA" || k == "170") {
        s.Kind = 0xAA;
      } else if (k == "C6" || k == "0xC6" || k == "198") {
        s.Kind = 0xC6;
      } else {
        error = "kind must be \"AA\" or \"C6\"";
        return std::nullopt;
      }
    }
    if (j.contains("model")) s.Model = static_cast<uint8_t>(IntOf(j["model"]));
    if (j.contains("serial")) s.Serial = static_cast<uint32_t>(IntOf(j["serial"])) & 0xFFFFFF;
    if (j.contains("clock")) s.Clock = static_cast<uint32_t>(j["clock"].get<int64_t>());
    if (j.contains("next_slot")) s.NextSlot = IntOf(j["next_slot"]) % 37;
    if (j.contains("ring_start")) s.RingStart = IntOf(j["ring_start"]) % 1536;
    if (j.contains("settings"))
      for (auto& [address, value] : j["settings"].items()) s.Settings.emplace_back(std::stoi(address, nullptr, 0), IntOf(value));
    for (const auto& jd : j.value("dives", json::array())) {
      TSimDive d;
      if (jd.contains("depths")) {
        d.Depths = jd["depths"].get<std::vector<double>>();
      } else {
        d.Depths = SquareProfile(jd.value("max_depth", 18.0), jd.value("minutes", 40));
      }
      if (jd.contains("marks")) d.Marks = PairsOf(jd["marks"]);
      if (jd.contains("events")) d.Events = PairsOf(jd["events"]);
      d.Temperature = jd.value("temperature", 20.0);
      d.PressureUsed = jd.value("pressure_used", 0);
      d.Altitude = jd.value("altitude", 0) & 3;
      if (jd.contains("minutes_before")) d.MinutesBefore = jd["minutes_before"].get<int>();
      if (jd.contains("surface_interval")) d.SurfaceInterval = jd["surface_interval"].get<int>();
      d.Mix = jd.value("mix", 0) & 15;
      d.PpO2 = jd.value("ppo2", 4) & 15;
      d.Profile = jd.value("profile", true);
      s.Dives.push_back(std::move(d));
    }
    return s;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

TScenario DemoScenario() {
  TScenario s;
  s.Kind = 0xAA;
  s.Model = 0xF2;  // nitrox-capable
  s.Serial = 0x03A1B7;
  s.Clock = 0x0BEBC200;
  s.NextSlot = 2;   // the log ring has wrapped
  s.RingStart = 1100;  // so has the profile ring
  s.Settings = {{2002, 0x00}, {2003, 4}, {2014, 60}, {2017, 200}, {2027, 50}, {2032, 128}, {2033, 0x00}, {2034, 0}, {2035, 42}};
  auto dive = [](double depth, int minutes, double temp, int pressure) {
    TSimDive d;
    d.Depths = SquareProfile(depth, minutes);
    d.Temperature = temp;
    d.PressureUsed = pressure;
    return d;
  };
  // Old dives whose profiles are gone.
  TSimDive old1 = dive(22, 45, 14.5, 150);
  old1.MinutesBefore = 60 * 24 * 40;
  old1.Profile = false;
  TSimDive old2 = dive(16, 50, 15.0, 130);
  old2.SurfaceInterval = 60 * 24 * 2;
  old2.Profile = false;
  // A morning dive and a repetitive dive after it.
  TSimDive morning = dive(24, 38, 17.25, 160);
  morning.MinutesBefore = 60 * 24 * 3 + 200;
  TSimDive repetitive = dive(12, 34, 18.0, 110);
  repetitive.SurfaceInterval = 95;
  // The deep dive with marks: descent arrow, ascent warning, breathing mark.
  TSimDive deep = dive(41, 30, 11.75, 190);
  deep.MinutesBefore = 60 * 24 + 300;
  deep.Marks = {{4, 4}, {60, 8}, {75, 2}, {80, 1}};
  deep.Events = {{2, 0x21}, {10, 0x32}, {20, 0x14}, {26, 0x80}};
  deep.Altitude = 0;
  // The nitrox dive: mix index 5 (32 %).
  TSimDive nitrox = dive(27, 36, 19.5, 140);
  nitrox.MinutesBefore = 240;
  nitrox.Mix = 5;
  nitrox.PpO2 = 6;
  nitrox.Altitude = 1;
  s.Dives = {old1, old2, morning, repetitive, deep, nitrox};
  return s;
}
