/*
 * Turns a JSON text into the scenario a simulated dive computer is built from, and supplies a
 * ready-made one for demonstration. The text first passes a nesting check, then the parser, and
 * then each field goes through range helpers that throw with the field's name. ParseScenario
 * catches whatever is thrown and turns it into its error text, so callers get a complete scenario
 * or a reason, not a half-filled one. Fields that are absent keep the defaults of the structs. The
 * demo sets its values directly and does not pass through these checks.
 */
#include "tools/divesim/scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/divesim/ascent.h"

namespace {

using nlohmann::json;

// A scenario's numbers with their ranges: anything else is refused with the field's name, so
// that no value reaches the image builder that it cannot lay out.
struct TRangeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Ten significant digits are enough to show the largest limit, 4294967295, in full, while 250
// still appears without decimals.
std::string Shown(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

// Accepts a JSON number or a string holding a whole number; both limits are inclusive. Strings let
// a scenario use hex, which JSON numbers cannot express.
double NumberOf(const json& v, const std::string& name, double low, double high) {
  double x;
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    size_t used = 0;
    long long parsed = 0;
    try {
      // Base 0 goes by the prefix: "0x1F" gives 31, "31" gives 31, and "010" is octal and gives 8.
      parsed = std::stoll(text, &used, 0);
    } catch (const std::exception&) {
      used = 0;
    }
    // All of the text must be used up: "18.5" stops after 2 of 4 characters and is refused, so
    // fractions have to be JSON numbers.
    if (used == 0 || used != text.size()) throw TRangeError(name + " is not a number: \"" + text + "\"");
    x = static_cast<double>(parsed);
  } else if (v.is_number()) {
    x = v.get<double>();
  } else {
    throw TRangeError(name + " is not a number");
  }
  // The finite test is needed for NaN, which compares false with both limits and would slip
  // through.
  if (!std::isfinite(x) || x < low || x > high)
    throw TRangeError(name + " must lie between " + Shown(low) + " and " + Shown(high));
  return x;
}

int IntOf(const json& v, const std::string& name, int low, int high) {
  // The range is checked before the fraction is cut: 7.9 becomes 7, but 255.5 is refused where 255
  // is the limit. As the limits are ints, the cast cannot overflow.
  return static_cast<int>(std::trunc(NumberOf(v, name, low, high)));
}

// Reads [index, value] pairs, both counted from 0 up to and including their limits. Pairs keep
// their order, and repeated indexes are kept too.
std::vector<std::pair<int, int>> PairsOf(const json& v, const std::string& name, int lastIndex, int highValue) {
  std::vector<std::pair<int, int>> out;
  if (!v.is_array()) throw TRangeError(name + " is not a list of pairs");
  for (const auto& p : v) {
    if (!p.is_array() || p.size() != 2) throw TRangeError(name + " holds something other than a pair");
    out.emplace_back(IntOf(p[0], name + " index", 0, lastIndex), IntOf(p[1], name + " value", 0, highValue));
  }
  return out;
}

// How deep the brackets of a JSON text nest, strings left out.
int NestingDepth(const std::string& text) {
  // Works on the raw text before any parsing: {"a":[1]} gives 2. Unbalanced brackets are not
  // reported here, since the parser refuses them.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and let brackets inside it
      // count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

constexpr int MaxNesting = 8;        // a scenario is four levels deep
constexpr int MaxDives = 200;
constexpr int MaxReadings = static_cast<int>(MaxScenarioReadings);
constexpr double MaxDepth = 250;

}  // namespace

std::optional<TScenario> ParseScenario(const std::string& text, std::string& error) {
  // Comes before the parser, so that a hostile depth never becomes a tree; dump() below, for one,
  // calls itself for each level.
  if (NestingDepth(text) > MaxNesting) {
    error = "the scenario is nested more than " + std::to_string(MaxNesting) + " levels deep";
    return std::nullopt;
  }
  try {
    json j = json::parse(text);
    if (!j.is_object()) throw TRangeError("a scenario is a JSON object");
    TScenario s;
    if (j.contains("kind")) {
      // Dumping a value that is not a string lets the number 170 and the text "170" meet in the
      // same comparison. The comparison is exact: "aa" is refused.
      std::string k = j["kind"].is_string() ? j["kind"].get<std::string>() : j["kind"].dump();
      if (k == "AA" || k == "0xAA" || k == "170") {
        s.Kind = KindMemory;
      } else if (k == "C6" || k == "0xC6" || k == "198") {
        s.Kind = KindRecords;
      } else {
        throw TRangeError("kind must be \"AA\" or \"C6\"");
      }
    }
    if (j.contains("model")) s.Model = static_cast<uint8_t>(IntOf(j["model"], "model", 0, 255));
    if (j.contains("serial")) s.Serial = static_cast<uint32_t>(IntOf(j["serial"], "serial", 0, 0xFFFFFF));
    // Uses NumberOf directly because the upper limit, the largest 32-bit value, does not fit the
    // int limits of IntOf.
    if (j.contains("clock")) s.Clock = static_cast<uint32_t>(NumberOf(j["clock"], "clock", 0, 4294967295.0));
    if (j.contains("next_slot")) s.NextSlot = IntOf(j["next_slot"], "next_slot", 0, LogSlots - 1);
    if (j.contains("ring_start")) s.RingStart = IntOf(j["ring_start"], "ring_start", 0, static_cast<int>(ProfileRingSize) - 1);
    if (j.contains("settings")) {
      if (!j["settings"].is_object()) throw TRangeError("settings is not an object of addresses");
      // JSON keys are always strings; wrapped as a json value, an address can be written in
      // decimal or hex like any other number. The model code's address and the next slot's address
      // are themselves excluded by the + 1 and - 1.
      for (auto& [address, value] : j["settings"].items())
        s.Settings.emplace_back(IntOf(json(address), "settings address", static_cast<int>(ModelCodeAddress) + 1,
                                      static_cast<int>(NextSlotAddress) - 1),
                                IntOf(value, "settings " + address, 0, 255));
    }
    json dives = j.value("dives", json::array());
    if (!dives.is_array()) throw TRangeError("dives is not a list");
    if (dives.size() > MaxDives) throw TRangeError("more than " + std::to_string(MaxDives) + " dives");
    for (const auto& jd : dives) {
      // Dives are numbered from 1 in messages. This works because a dive is appended only once all
      // its fields have passed.
      std::string where = "dive " + std::to_string(s.Dives.size() + 1) + ": ";
      if (!jd.is_object()) throw TRangeError(where + "not an object");
      TSimDive d;
      // A list of depths wins: max_depth and minutes are then not even looked at, and Square stays
      // unset.
      if (jd.contains("depths")) {
        if (!jd["depths"].is_array() || jd["depths"].empty() || jd["depths"].size() > MaxReadings)
          throw TRangeError(where + "depths must be a list of 1 to " + std::to_string(MaxReadings) + " readings");
        for (const auto& depth : jd["depths"]) d.Depths.push_back(NumberOf(depth, where + "depth", 0, MaxDepth));
      } else {
        double depth = jd.contains("max_depth") ? NumberOf(jd["max_depth"], where + "max_depth", 0, MaxDepth) : 18.0;
        // Three readings a minute: 1800 readings allow 600 minutes.
        int minutes = jd.contains("minutes") ? IntOf(jd["minutes"], where + "minutes", 1, MaxReadings / 3) : 40;
        d.Square = TSquareDive{depth, minutes};
        d.Depths = SquareDiveReadings(depth, minutes, MaxScenarioReadings);
      }
      int readings = static_cast<int>(d.Depths.size());
      // The limits for marks and events come from the number of readings, so the depths must be
      // settled first. With 7 readings, marks may use indexes 0 to 6 and events 0 to 2, as the
      // seventh reading begins group 2.
      if (jd.contains("marks")) d.Marks = PairsOf(jd["marks"], where + "marks", readings - 1, 15);
      if (jd.contains("events")) d.Events = PairsOf(jd["events"], where + "events", readings / 3, 255);
      if (jd.contains("temperature")) d.Temperature = NumberOf(jd["temperature"], where + "temperature", -5, 45);
      if (jd.contains("pressure_used")) d.PressureUsed = IntOf(jd["pressure_used"], where + "pressure_used", 0, 999);
      if (jd.contains("altitude")) d.Altitude = IntOf(jd["altitude"], where + "altitude", 0, 3);
      // Left unset when absent, which differs from a given 0; the same holds for surface_interval.
      if (jd.contains("minutes_before"))
        d.MinutesBefore = IntOf(jd["minutes_before"], where + "minutes_before", 0, 10000000);
      if (jd.contains("surface_interval"))
        d.SurfaceInterval = IntOf(jd["surface_interval"], where + "surface_interval", 0, 10000000);
      if (jd.contains("mix")) d.Mix = IntOf(jd["mix"], where + "mix", 0, 15);
      if (jd.contains("ppo2")) d.PpO2 = IntOf(jd["ppo2"], where + "ppo2", 0, 15);
      if (jd.contains("profile")) {
        if (!jd["profile"].is_boolean()) throw TRangeError(where + "profile is not true or false");
        d.Profile = jd["profile"].get<bool>();
      }
      s.Dives.push_back(std::move(d));
    }
    return s;
  } catch (const std::exception& e) {
    // Takes the parser's own errors as well as the range errors, so malformed JSON also comes back
    // as a message.
    error = e.what();
    return std::nullopt;
  }
}

TScenario DemoScenario() {
  TScenario s;
  s.Kind = KindMemory;
  s.Model = 0xF2;  // nitrox-capable
  s.Serial = 0x03A1B7;
  s.Clock = 0x0BEBC200;
  s.NextSlot = 2;   // the log ring has wrapped
  s.RingStart = 1100;  // so has the profile ring
  s.Settings = {{UnitModeAddress, 0x00}, {PpO2LimitAddress, 4},      {PressureSettingAddress, 60},
                {ScaleFactorAAddress, 200}, {AdjustSettingAddress, 50}, {ScaleFactorBAddress, 128},
                {StatusByteAddress, 0x00}, {CounterValueAddress, 0},  {CounterValueAddress + 1, 42}};
  // Sets what every demo dive needs; mix, ppO2 limit, altitude and profile keep their defaults
  // unless changed below. Square and Depths are made from the same depth and time and must stay in
  // step.
  auto dive = [](double depth, int minutes, double temp, int pressure) {
    TSimDive d;
    d.Square = TSquareDive{depth, minutes};
    d.Depths = SquareDiveReadings(depth, minutes, MaxScenarioReadings);
    d.Temperature = temp;
    d.PressureUsed = pressure;
    return d;
  };
  // Old dives whose profiles are gone.
  TSimDive old1 = dive(22, 45, 14.5, 150);
  // 40 days in minutes, 57600. Dives are placed either by minutes before the download or, like
  // old2, by the gap after the dive before them.
  old1.MinutesBefore = 60 * 24 * 40;
  old1.Profile = false;
  TSimDive old2 = dive(16, 50, 15.0, 130);
  old2.SurfaceInterval = 60 * 24 * 2;
  old2.Profile = false;
  // A morning dive and a repetitive dive after it.
  TSimDive morning = dive(24, 38, 17.25, 160);
  // 4520 minutes: three days, 3 hours and 20 minutes before the download.
  morning.MinutesBefore = 60 * 24 * 3 + 200;
  TSimDive repetitive = dive(12, 34, 18.0, 110);
  repetitive.SurfaceInterval = 95;
  // The deep dive with marks: descent arrow, breathing mark, ascent warning, RBT; a short stop.
  TSimDive deep = dive(41, 22, 11.75, 190);
  deep.MinutesBefore = 60 * 24 + 300;
  // Marks count single readings while events count groups of three, so the mark at reading 40 lies
  // in group 13.
  deep.Marks = {{4, 4}, {40, 8}, {48, 2}, {52, 1}};
  deep.Events = {{2, 0x21}, {8, 0x32}, {14, 0x14}, {18, 0x80}};
  deep.Altitude = 0;
  // The nitrox dive: mix index 5 (32 %).
  TSimDive nitrox = dive(27, 36, 19.5, 140);
  nitrox.MinutesBefore = 240;
  nitrox.Mix = 5;
  nitrox.PpO2 = 6;
  nitrox.Altitude = 1;
  // Must be oldest first: old2 and repetitive have only a surface interval, so moving them would
  // tie them to another dive.
  s.Dives = {old1, old2, morning, repetitive, deep, nitrox};
  return s;
}
