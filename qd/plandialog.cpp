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
      Put(*dialog, x, 5 + row, Depth(e.Pressure, imperial));
      Put(*dialog, x + 9, 5 + row, (e.NoStopTime >= 99 ? "\xF2" : " ") + Minutes(e.NoStopTime));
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
      Depth(plan.MaxPressure, imperial) + ", " + Minutes(c.Minutes) + ", " + Situation(c, focused));
  const TProfileSample& leave = plan.At(plan.LeaveSample);
  std::string obligation = GetStr(StrPlanNone);
  const int alt = plan.Dive->AltitudeClass;
  if (leave.DecoLevel > 0)
    obligation = std::to_string(leave.DecoLevel) + ": " +
                 std::to_string(StopDepthShown(alt, imperial, leave.DecoLevel)) + (imperial ? " ft, " : " m, ") +
                 Minutes(leave.StopTime);
  std::string stops[2];
  for (size_t k = 0; k < plan.Stops.size(); ++k) {
    std::string& line = stops[k < 5 ? 0 : 1];
    line += (line.empty() ? "" : ", ") + Depth(plan.Stops[k].Pressure, imperial) + " " +
            Minutes(plan.Stops[k].Minutes);
  }
  if (stops[0].empty()) stops[0] = GetStr(StrPlanNone);
  const struct {
    int label;
    std::string value;
  } rows[] = {
      {StrPlanNoStopAtBottom, (plan.NoStopAtBottom >= 99 ? "\xF2" : "") + Minutes(plan.NoStopAtBottom)},
      {StrPlanDecoLevel, obligation},
      {StrPlanStops, stops[0]},
      {0, stops[1]},
      {StrPlanAscent, Minutes(plan.AscentMinutes)},
      {StrPlanRunTime, Minutes(plan.RunMinutes)},
      {StrPlanOxygen, std::to_string(plan.At(plan.Profile->LastSample).CnsPercent) + " %"},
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
  q.Pressure = c.Depth / 1000.0;
  q.Minutes = c.Minutes;
  TDiveShape& computer = q.Computer;
  computer.ModelCode = DefaultModelCode;
  computer.Start = RestedStart(1);
  if (c.Water != static_cast<int16_t>(NoValue)) computer.WaterTemp = std::clamp(c.Water / 100.0, 0.0, 40.0);
  if (!c.After) return 0;
  if (c.Interval == 0 || c.Interval == NoValue) return StrPlanBadInterval;
  if (!focused || !ContinueAfter(*focused, c.Interval, q)) return StrPlanNoProfile;
  // The mix of the dive it follows, on that dive's computer.
  TProfileDive logged;
  if (LoadProfileDive(*focused, logged) && logged.NitroxActive) {
    for (int k = 0; k < 16; ++k)
      if (MixO2[k] == std::lround(logged.FractionO2 * 256)) computer.Mix = k;
    computer.PpO2Index = static_cast<int>(std::lround((logged.PpO2Limit - 1.2) / 0.05));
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
  if (plan.Error != TPlanError::None) {
    MessageBox(GetStr(ErrorText(plan.Error)), mfError | mfOKButton);
    return;
  }
  if (!ShowPlan(c, focused, plan, imperial)) return;
  TLogbook logbook;
  plan.Dive->Text1 = GetStr(StrPlanPlace);
  plan.Dive->DiveNumber = focused && c.After ? static_cast<int16_t>(focused->DiveNumber + 1) : 1;
  plan.Dive->Date = focused && c.After ? focused->Date : Today();
  if (c.After) plan.Dive->SurfaceInterval = static_cast<int16_t>(c.Interval);
  logbook.Insert(std::move(plan.Dive));
  TDiveListBox list(TRect(0, 0, 1, 1), nullptr);
  list.NewList(&logbook);
  list.FocusItem(0);
  showProfile(list);
}
