#include "qd/plandialog.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/rtl/recordbytes.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "profile/decomodel.h"
#include "qd/language.h"
#include "resources/lang/qd/texts.h"

namespace {

// The computer a plan runs on when it follows no dive: nitrox-capable, so that it keeps a dose.
constexpr uint8_t DefaultModelCode = 0xF2;
constexpr int TextColumn = 3, ValueColumn = 38;

std::string Depth(double pressure, bool imperial) {
  char text[24];
  std::snprintf(text, sizeof text, "%.0f %s", pressure * (imperial ? 33.0 : 10.0), imperial ? "ft" : "m");
  return text;
}

std::string Minutes(double minutes) {
  return std::to_string(static_cast<int>(std::ceil(minutes - 1e-9))) + " " + GetStr(StrPlanMinutes);
}

std::string Interval(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

void Put(TDialog& dialog, int x, int y, const std::string& text) {
  dialog.Insert(std::make_unique<TStaticText>(TRect(x, y, x + static_cast<int>(text.size()), y + 1), text));
}

// What the plan starts from: rested, or after the focused dive.
std::string Situation(const TPlanChoice& c, const TDive* focused) {
  if (!c.After || !focused) return GetStr(StrPlanRested);
  return GetStr(StrPlanAfterDive) + std::to_string(focused->DiveNumber) + GetStr(StrPlanInterval) +
         Interval(c.Interval);
}

void PutNotes(TDialog& dialog, int y) {
  Put(dialog, TextColumn, y, GetStr(StrPlanNote1));
  Put(dialog, TextColumn, y + 1, GetStr(StrPlanNote2));
}

void ShowTable(const TPlanChoice& c, const TDive* focused, const TPlanRequest& q, bool imperial) {
  std::unique_ptr<TDialog> dialog = Language().Get<TDialog>("PlanTable");
  if (!dialog) return;
  Put(*dialog, TextColumn, 2, Situation(c, focused));
  std::vector<TNoStopEntry> table = NoStopTable(q, imperial);
  for (int half = 0; half < 2; ++half) {
    const int x = TextColumn + 28 * half;
    Put(*dialog, x, 4, GetStr(StrPlanDepth));
    Put(*dialog, x + 9, 4, GetStr(StrPlanNoStop));
    for (int row = 0; row < 7; ++row) {
      const TNoStopEntry& e = table[7 * half + row];
      Put(*dialog, x, 5 + row, Depth(e.pressure, imperial));
      Put(*dialog, x + 9, 5 + row, (e.noStopTime >= 99 ? "\xF2" : " ") + Minutes(e.noStopTime));
    }
  }
  PutNotes(*dialog, 13);
  DeskTopOf()->ExecView(dialog.get());
}

// The message of a plan the model cannot make.
int ErrorText(TPlanError error) {
  switch (error) {
    case TPlanError::Depth: return StrPlanBadDepth;
    case TPlanError::Time:
    case TPlanError::TimeFormat: return StrPlanBadTime;
    case TPlanError::TooLong: return StrPlanTooLong;
    default: return StrPlanBeyondModel;
  }
}

bool ShowPlan(const TPlanChoice& c, const TDive* focused, const TPlan& plan, bool imperial) {
  std::unique_ptr<TDialog> dialog = Language().Get<TDialog>("PlanShow");
  if (!dialog) return false;
  Put(*dialog, TextColumn, 2,
      Depth(plan.maxPressure, imperial) + ", " + Minutes(c.Minutes) + ", " + Situation(c, focused));
  const ProfileSample& leave = plan.At(plan.leaveSample);
  std::string obligation = GetStr(StrPlanNone);
  const int alt = plan.dive->AltitudeClass;
  if (leave.decoLevel > 0)
    obligation = std::to_string(leave.decoLevel) + ": " +
                 std::to_string(StopDepthShown(alt, imperial, leave.decoLevel)) + (imperial ? " ft, " : " m, ") +
                 Minutes(leave.stopTime);
  std::string stops[2];
  for (size_t k = 0; k < plan.stops.size(); ++k) {
    std::string& line = stops[k < 5 ? 0 : 1];
    line += (line.empty() ? "" : ", ") + Depth(plan.stops[k].pressure, imperial) + " " +
            Minutes(plan.stops[k].minutes);
  }
  if (stops[0].empty()) stops[0] = GetStr(StrPlanNone);
  const struct {
    int label;
    std::string value;
  } rows[] = {
      {StrPlanNoStopAtBottom, (plan.noStopAtBottom >= 99 ? "\xF2" : "") + Minutes(plan.noStopAtBottom)},
      {StrPlanDecoLevel, obligation},
      {StrPlanStops, stops[0]},
      {0, stops[1]},
      {StrPlanAscent, Minutes(plan.ascentMinutes)},
      {StrPlanRunTime, Minutes(plan.runMinutes)},
      {StrPlanOxygen, std::to_string(plan.At(plan.profile->lastSample).cnsPercent) + " %"},
  };
  int y = 4;
  for (const auto& row : rows) {
    if (row.label) Put(*dialog, TextColumn, y, GetStr(row.label));
    Put(*dialog, row.label == StrPlanStops || row.label == 0 ? 20 : ValueColumn, y, row.value);
    ++y;
  }
  PutNotes(*dialog, 12);
  return DeskTopOf()->ExecView(dialog.get()) == cmYes;
}

}  // namespace

TPlanChoice::TBytes TPlanChoice::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), What, Depth, Minutes, Water, Interval, After);
  return b;
}

TPlanChoice TPlanChoice::FromBytes(const uint8_t* b) {
  TPlanChoice c;
  GetWords(b, c.What, c.Depth, c.Minutes, c.Water, c.Interval, c.After);
  return c;
}

int PlanRequestOf(const TPlanChoice& c, const TDive* focused, TPlanRequest& q) {
  // The table needs no depth and time of its own.
  if (c.What == 1 && (c.Depth == static_cast<int16_t>(NoValue) || c.Depth <= 0)) return StrPlanBadDepth;
  if (c.What == 1 && (c.Minutes == static_cast<int16_t>(NoValue) || c.Minutes <= 0)) return StrPlanBadTime;
  // Centimetres; the field's feet are 3.3 per metre, the profile's 33 per bar.
  q.pressure = c.Depth / 1000.0;
  q.minutes = c.Minutes;
  TDiveShape& computer = q.computer;
  computer.modelCode = DefaultModelCode;
  computer.start = RestedStart(1);
  if (c.Water != static_cast<int16_t>(NoValue)) computer.waterTemp = std::clamp(c.Water / 100.0, 0.0, 40.0);
  if (!c.After) return 0;
  if (c.Interval == 0 || c.Interval == NoValue) return StrPlanBadInterval;
  if (!focused || !ContinueAfter(*focused, c.Interval, q)) return StrPlanNoProfile;
  // The mix of the dive it follows, on that dive's computer.
  TProfileDive logged;
  if (LoadProfileDive(*focused, logged) && logged.nitroxActive) {
    for (int k = 0; k < 16; ++k)
      if (MixO2[k] == std::lround(logged.fractionO2 * 256)) computer.mix = k;
    computer.ppO2Index = static_cast<int>(std::lround((logged.ppO2Limit - 1.2) / 0.05));
  }
  return 0;
}

void PlanDives(TPlanChoice& c, const TFormatSettings& format, const TDive* focused,
               const std::function<void(TDiveListBox&)>& showProfile) {
  const bool imperial = format.Imperial();
  TPlanChoice::TBytes record = c.ToBytes();
  if (!Language().RunDialog("Plan", record.data())) return;
  c = TPlanChoice::FromBytes(record.data());
  TPlanRequest q;
  if (int problem = PlanRequestOf(c, focused, q)) {
    MessageBox(GetStr(problem), mfError | mfOKButton);
    return;
  }
  if (c.What == 0) {
    ShowTable(c, focused, q, imperial);
    return;
  }
  TPlan plan = MakePlan(q);
  if (plan.error != TPlanError::None) {
    MessageBox(GetStr(ErrorText(plan.error)), mfError | mfOKButton);
    return;
  }
  if (!ShowPlan(c, focused, plan, imperial)) return;
  TLogbook logbook;
  plan.dive->Text1 = GetStr(StrPlanPlace);
  plan.dive->DiveNumber = focused && c.After ? static_cast<int16_t>(focused->DiveNumber + 1) : 1;
  plan.dive->Date = focused && c.After ? focused->Date : Today();
  if (c.After) plan.dive->SurfaceInterval = static_cast<int16_t>(c.Interval);
  logbook.Insert(std::move(plan.dive));
  TDiveListBox list(TRect(0, 0, 1, 1), nullptr);
  list.NewList(&logbook);
  list.FocusItem(0);
  showProfile(list);
}
