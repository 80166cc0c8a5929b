// The Dives menu's planner: a dialog asks for the depth, bottom time, water temperature, the mix
// and the surface interval after the focused dive (or none), then shows the no-stop table or the
// dive plan on the computer's own model, and from the plan its profile with the model already run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/ui/logbookwindow.h"
#include "profile/plan.h"

// What the "Plan" dialog holds (its record), kept from one use to the next.
struct TPlanChoice {
  uint16_t What = 1;      // 0 the no-stop table, 1 a dive plan
  int16_t Depth = 1800;   // centimetres
  int16_t Minutes = 30;   // bottom time from leaving the surface
  int16_t Water = 2000;   // 0.01 degrees Celsius
  int16_t Oxygen = 21;    // percent of the mix: 21 air, 22 to 50 nitrox
  uint16_t Interval = 60; // minutes at the surface after the focused dive
  uint16_t After = 0;     // check box: after the focused dive

  // As the dialog exchanges it: the seven fields as 16-bit words in this order.
  static constexpr size_t RecordSize = 14;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TPlanChoice FromBytes(const uint8_t* bytes);
};

// The request the choice makes (depths and temperatures as the fields show them in the units of
// `format`), or the number of the text that says why there is none.
int PlanRequestOf(const TPlanChoice& choice, const TFormatSettings& format, const TDive* focused,
                  TPlanRequest& request);

// A text of the table's or the plan's dialog at its column and row.
struct TPlacedText {
  int X = 0, Y = 0;
  std::string Text;
};
// What the dialogs show: the no-stop table of the choice, and the plan.
std::vector<TPlacedText> NoStopTableTexts(const TPlanChoice& choice, const TFormatSettings& format,
                                          const TDive* focused, const TPlanRequest& request,
                                          const std::vector<TNoStopEntry>& table);
std::vector<TPlacedText> PlanTexts(const TPlanChoice& choice, const TFormatSettings& format, const TDive* focused,
                                   const TPlanRequest& request, const TPlan& plan);

// Runs the dialogs, depths in the units of `format`. showProfile shows a one-dive list on the
// graphics screen with the model run.
void PlanDives(TPlanChoice& choice, const TFormatSettings& format, const TDive* focused,
               const std::function<void(TDiveListBox&)>& showProfile);
