/*
 * Asks for a dive in a dialog, calculates it and shows either a table of no-stop times or one
 * dive's plan. PlanDives drives it: the dialog's record becomes a TPlanChoice, which PlanRequestOf
 * checks and turns into a TPlanRequest. The text builders touch no screen; ShowTexts places what
 * they return in a dialog of the language file. A finished plan can then go into a temporary
 * logbook so that its profile can be shown.
 */
#include "qd/plandialog.h"

#include <algorithm>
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
#include "profile/shippedtables.h"
#include "qd/language.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr int TextColumn = 3, ValueColumn = 38, StopsColumn = 20;
// The plan's stops: lines of the dialog's width from their column, ", ..." left room on the last.
constexpr size_t StopLines = 3, StopsWidth = 68 - StopsColumn - 5;
// The columns right of the Plan dialog's fields (its layout) where their units go.
constexpr int UnitColumn = 47, IntervalUnitColumn = 48;

// Takes the pressure in bar and rounds to whole units: 3.0 gives "30 m", or "99 ft" in imperial
// units.
std::string Depth(double pressure, const TFormatSettings& format) {
  char text[24];
  std::snprintf(text, sizeof text, "%.0f %s", pressure * (format.Imperial() ? 33.0 : 10.0),
                UnitLabel(cvLength, format.Units).c_str());
  return text;
}

std::string Minutes(double minutes) {
  // Rounds up, so 5.2 minutes show as 6; the 1e-9 keeps floating-point noise, as in 5.0000000001,
  // from adding a minute.
  return std::to_string(static_cast<int>(std::ceil(minutes - 1e-9))) + " " + GetStr(StrPlanMinutes);
}

// A rate of bar per minute: "20 m/min", "66 ft/min".
std::string Rate(double barPerMinute, const TFormatSettings& format) {
  const long shown = std::lround(barPerMinute * (format.Imperial() ? 33.0 : 10.0));
  return std::to_string(shown) + " " + UnitLabel(cvLength, format.Units) + "/" + GetStr(StrPlanMinutes);
}

// A no-stop bottom time, its minutes right-aligned after the mark of "or more": "\xF2" "99 min", "  8 min".
std::string NoStopMinutes(const TNoStopEntry& e) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", e.Minutes);
  return std::string(e.OrMore ? "\xF2" : " ") + text + " " + GetStr(StrPlanMinutes);
}

std::string Interval(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

void Put(TDialog& dialog, const TPlacedText& t) {
  // Counts one column per byte, so a text in a multi-byte encoding would get too wide a rectangle.
  const int width = static_cast<int>(t.Text.size());
  dialog.Insert(std::make_unique<TStaticText>(TRect(t.X, t.Y, t.X + width, t.Y + 1), t.Text));
}

// What the plan starts from: rested, or after the focused dive.
std::string Situation(const TPlanChoice& c, const TDive* focused) {
  if (!c.After || !focused) return GetStr(StrPlanRested);
  return GetStr(StrPlanAfterDive) + std::to_string(focused->DiveNumber) + GetStr(StrPlanInterval) +
         Interval(c.Interval);
}

// The mix and the water: "air, water 20 °C".
std::string MixAndWater(const TPlanRequest& q, const TFormatSettings& format) {
  const TDiveShape& c = q.Computer;
  const std::string mix = c.Mix == 0 ? GetStr(StrPlanAir) : GetStr(StrPlanNitrox) + std::to_string(OxygenPercent(c.Mix)) + " %";
  const double water = format.Imperial() ? c.WaterTemp * 9 / 5 + 32 : c.WaterTemp;
  return mix + GetStr(StrPlanWater) + std::to_string(std::lround(water)) + " " +
         UnitLabel(cvTemperature, format.Units);
}

void AddNotes(std::vector<TPlacedText>& texts, int y) {
  texts.push_back({TextColumn, y, GetStr(StrPlanNote1)});
  texts.push_back({TextColumn, y + 1, GetStr(StrPlanNote2)});
}

// Runs a dialog of the language file with these texts in it; its command.
uint16_t ShowTexts(const std::string& key, const std::vector<TPlacedText>& texts) {
  std::unique_ptr<TDialog> dialog = Language().PreparedDialog(key);
  if (!dialog) return cmCancel;
  for (const TPlacedText& t : texts) Put(*dialog, t);
  return DeskTopOf()->ExecView(dialog.get());
}

// The Plan dialog with each field's unit right of it.
bool RunChoiceDialog(TPlanChoice& c, const TFormatSettings& format) {
  std::unique_ptr<TDialog> dialog = Language().PreparedDialog("Plan");
  if (!dialog || !Application) return false;
  const TPlacedText units[] = {
      {UnitColumn, 6, UnitLabel(cvLength, format.Units)},
      {UnitColumn, 7, GetStr(StrPlanMinutes)},
      {UnitColumn, 8, UnitLabel(cvTemperature, format.Units)},
      {UnitColumn, 9, "%"},
      {IntervalUnitColumn, 11, "h:mm"},
  };
  // Static texts hold no data in Turbo Vision, so these do not shift the fields in the record that
  // SetData and GetData exchange.
  for (const TPlacedText& t : units) Put(*dialog, t);
  TPlanChoice::TBytes record = c.ToBytes();
  dialog->SetData(record.data());
  // OK alone changes c; any other command leaves the caller's choice as it was.
  if (DeskTopOf()->ExecView(dialog.get()) != cmOK) return false;
  dialog->GetData(record.data());
  c = TPlanChoice::FromBytes(record.data());
  return true;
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

}  // namespace

TPlanChoice::TBytes TPlanChoice::ToBytes() const {
  TBytes b{};
  // The order must match FromBytes and the Plan dialog's fields, since the dialog reads and writes
  // these same bytes.
  PutWords(b.data(), What, Depth, Minutes, Water, Oxygen, Interval, After);
  return b;
}

TPlanChoice TPlanChoice::FromBytes(const uint8_t* b) {
  TPlanChoice c;
  GetWords(b, c.What, c.Depth, c.Minutes, c.Water, c.Oxygen, c.Interval, c.After);
  return c;
}

// Returns 0 with q filled, or the number of the message to show. A metric Depth of 3000, in
// centimetres, becomes 3.0 bar; in imperial units a shown 99 ft does. What is 1 for a single dive.
int PlanRequestOf(const TPlanChoice& c, const TFormatSettings& format, const TDive* focused, TPlanRequest& q) {
  // The table needs no depth and time of its own.
  if (c.What == 1 && (c.Depth == NoValue || c.Depth <= 0)) return StrPlanBadDepth;
  if (c.What == 1 && (c.Minutes == NoValue || c.Minutes <= 0)) return StrPlanBadTime;
  // As the fields show them, so that whole feet and degrees Fahrenheit plan as qdlog plans them:
  // 33 ft to the bar, as the profile counts them.
  q.Pressure = format.Imperial() ? ToDisplay(format, c.Depth, cvLength) / 33.0 : c.Depth / 1000.0;
  q.Minutes = c.Minutes;
  TPlanSetting setting;
  if (c.Water != NoValue) {
    const double shown = ToDisplay(format, c.Water, cvTemperature);
    // 68 °F gives 20 °C. An extreme entry is adjusted without a message: 110 °F is 43.3 °C and
    // plans as 40.
    setting.WaterTemp = std::clamp(format.Imperial() ? (shown - 32) * 5 / 9 : shown, 0.0, 40.0);
  }
  setting.OxygenPercent = c.Oxygen;
  if (c.After) {
    if (!focused) return StrPlanNoProfile;
    setting.After = focused;
    // A missing interval is passed on as 0 minutes, and PrepareRequest decides whether to accept
    // it.
    setting.IntervalMinutes = c.Interval == NoValue ? 0 : c.Interval;
  }
  switch (PrepareRequest(setting, q)) {
    case TSettingError::None: return 0;
    case TSettingError::Interval: return StrPlanBadInterval;
    case TSettingError::NoProfile: return StrPlanNoProfile;
    case TSettingError::Oxygen: return StrPlanBadOxygen;
    case TSettingError::NoNitrox: return StrPlanNoNitrox;
    case TSettingError::Water: break;
  }
  return StrPlanBadTime;  // the water is kept within range above
}

std::vector<TPlacedText> NoStopTableTexts(const TPlanChoice& c, const TFormatSettings& format, const TDive* focused,
                                          const TPlanRequest& q, const std::vector<TNoStopEntry>& table) {
  std::vector<TPlacedText> texts;
  texts.push_back({TextColumn, 2, Situation(c, focused)});
  texts.push_back({TextColumn, 3, MixAndWater(q, format)});
  texts.push_back({TextColumn, 4,
                   GetStr(StrPlanDescent) + Rate(q.DescentRate, format) + GetStr(StrPlanAscentRate) +
                       Rate(PlanAscentRate, format) + GetStr(StrPlanWorkClass) + std::to_string(q.Computer.Work)});
  // Rounded up so that the left half takes the odd entry: 15 entries make 8 rows, 0 to 7 left and
  // 8 to 14 right. More than 16 would run into the notes at row 14.
  const int rows = (static_cast<int>(table.size()) + 1) / 2;
  for (int half = 0; half < 2; ++half) {
    const int x = TextColumn + 28 * half;
    texts.push_back({x, 5, GetStr(StrPlanDepth)});
    texts.push_back({x + 9, 5, GetStr(StrPlanNoStop)});
    for (int row = 0; row < rows && rows * half + row < static_cast<int>(table.size()); ++row) {
      const TNoStopEntry& e = table[rows * half + row];
      const std::string depth = Depth(e.Pressure, format);
      // Right-aligns the number to three places by the position of the blank after it: "9 m" gets
      // two blanks, "30 m" one. The comparison comes first because the unsigned subtraction would
      // wrap for a longer number.
      texts.push_back({x, 6 + row, std::string(depth.find(' ') < 3 ? 3 - depth.find(' ') : 0, ' ') + depth});
      texts.push_back({x + 9, 6 + row, NoStopMinutes(e)});
    }
  }
  texts.push_back({TextColumn, 14, GetStr(StrPlanTableNote1)});
  texts.push_back({TextColumn, 15, GetStr(StrPlanTableNote2)});
  AddNotes(texts, 16);
  return texts;
}

std::vector<TPlacedText> PlanTexts(const TPlanChoice& c, const TFormatSettings& format, const TDive* focused,
                                   const TPlanRequest& q, const TPlan& plan) {
  const bool imperial = format.Imperial();
  std::vector<TPlacedText> texts;
  texts.push_back({TextColumn, 2,
                   Depth(plan.MaxPressure, format) + ", " + Minutes(c.Minutes) + ", " + MixAndWater(q, format)});
  texts.push_back({TextColumn, 3, Situation(c, focused)});
  if (plan.BeyondMod) texts.push_back({TextColumn, 4, GetStr(StrPlanBeyondMod) + Depth(plan.ModPressure, format)});

  const TProfileSample& leave = plan.At(plan.LeaveSample);
  std::string shown = GetStr(StrPlanShownNoStop) + Minutes(leave.NoStopTime);
  // A level above 0 replaces the no-stop time with the stop's depth and time. This reads
  // plan.Dive, so the texts must be made before PlanDives moves the dive into its logbook.
  if (leave.DecoLevel > 0)
    shown = GetStr(StrPlanShownDeco) + std::to_string(leave.DecoLevel) + ": " +
            std::to_string(StopDepthShown(plan.Dive->AltitudeClass, imperial, leave.DecoLevel)) + " " +
            UnitLabel(cvLength, format.Units) + ", " + Minutes(leave.StopTime);
  // A limit of 20 minutes less 25 planned gives -5, shown as exceeded by 5; exactly 0 still counts
  // as time left. An "or more" limit makes the remainder "or more" too.
  const int left = plan.NoStop.Minutes - c.Minutes;
  const std::string leftText = left >= 0 ? (plan.NoStop.OrMore ? "\xF2" : "") + Minutes(left)
                                         : GetStr(StrPlanExceeded) + Minutes(-left);
  // The stops on up to three lines, as many to a line as it holds.
  std::vector<std::string> stops(1);
  for (const TPlanStop& stop : plan.Stops) {
    const std::string text = Depth(stop.Pressure, format) + " " + Minutes(stop.Minutes);
    // The 2 counts the ", " before the stop. With texts of 9 characters, such as "3 m 5 min", four
    // take 42 of the 43 columns and the fifth opens a new line.
    if (!stops.back().empty() && stops.back().size() + 2 + text.size() > StopsWidth) stops.emplace_back();
    stops.back() += (stops.back().empty() ? "" : ", ") + text;
  }
  if (stops.size() > StopLines) {
    // Cutting first puts the mark on the third line, where StopsWidth left its 5 characters free:
    // 43 + 5 = 48, the room from column 20 to 68.
    stops.resize(StopLines);
    stops.back() += ", ...";
  }
  // Pads back to three lines, as the rows below read stops[0] to stops[2] in any case.
  stops.resize(StopLines);
  if (stops[0].empty()) stops[0] = GetStr(StrPlanNone);
  std::string noStop = NoStopMinutes(plan.NoStop);
  // Drops the blanks that align the table, so "  8 min" becomes "8 min"; a text opening with the
  // mark stays as it is.
  noStop.erase(0, noStop.find_first_not_of(' '));
  const struct {
    int label;
    std::string value;
  } rows[] = {
      {StrPlanNoStopBottomTime, noStop},
      {StrPlanLeft, leftText},
      {StrPlanComputerLeaving, shown},
      {StrPlanStops, stops[0]},
      {0, stops[1]},
      {0, stops[2]},
      {StrPlanAscent, Minutes(plan.AscentMinutes)},
      {StrPlanRunTime, Minutes(plan.RunMinutes)},
      {StrPlanOxygen, std::to_string(plan.At(plan.Profile->LastSample).CnsPercent) + " %"},
  };
  // The nine rows can fill 5 to 13, right up to the notes at 14, so a further row needs the notes
  // moved.
  int y = 5;
  for (const auto& row : rows) {
    if (!row.label && row.value.empty()) continue;  // a line of stops not needed
    if (row.label) texts.push_back({TextColumn, y, GetStr(row.label)});
    // Label 0 marks a further line of stops. Stops start farther left than other values because 48
    // characters would not fit from column 38.
    const bool stopRow = row.label == StrPlanStops || row.label == 0;
    texts.push_back({stopRow ? StopsColumn : ValueColumn, y, row.value});
    ++y;
  }
  AddNotes(texts, 14);
  return texts;
}

// The entries stay in c even when the plan is refused, so the caller can offer them again.
void PlanDives(TPlanChoice& c, const TFormatSettings& format, const TDive* focused,
               const std::function<void(TDiveListBox&)>& showProfile) {
  if (!RunChoiceDialog(c, format)) return;
  TPlanRequest q;
  if (int problem = PlanRequestOf(c, format, focused, q)) {
    MessageBox(GetStr(problem), mfError | mfOKButton);
    return;
  }
  // On other tables than the shipped ones the plan is not the computer's: the user is told first.
  if (!ChangedTableFiles(q.Tables).empty()) MessageBox(GetStr(StrTablesChanged), mfWarning | mfOKButton);
  if (c.What == 0) {
    ShowTexts("PlanTable", NoStopTableTexts(c, format, focused, q, NoStopTable(q, format.Imperial())));
    return;
  }
  TPlan plan = MakePlan(q);
  // PlanTexts dereferences the plan's dive and profile, so a failed plan must end here.
  if (plan.Error != TPlanError::None) {
    MessageBox(GetStr(ErrorText(plan.Error)), mfError | mfOKButton);
    return;
  }
  if (ShowTexts("PlanShow", PlanTexts(c, format, focused, q, plan)) != cmYes) return;
  TLogbook logbook;
  plan.Dive->Text1 = GetStr(StrPlanPlace);
  plan.Dive->DiveNumber = focused && c.After ? static_cast<int16_t>(focused->DiveNumber + 1) : 1;
  plan.Dive->Date = focused && c.After ? focused->Date : Today();
  if (c.After) plan.Dive->SurfaceInterval = static_cast<int16_t>(c.Interval);
  // The dive changes owner here, so its fields are set before this and plan.Dive is empty
  // afterwards.
  logbook.Insert(std::move(plan.Dive));
  // The list carries the logbook to showProfile and is not inserted in a view here. It refers to a
  // local logbook, so showProfile must be done with it on return.
  TDiveListBox list(TRect(0, 0, 1, 1), nullptr);
  list.NewList(&logbook);
  list.FocusItem(0);
  showProfile(list);
}
