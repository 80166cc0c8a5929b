/*
 * Builds the settings window in two steps: the constructor makes the command buttons, and
 * BuildControls adds the setting controls once a model is known. The order of insertion is the
 * order in which the dialog's data record is handed out, so it matters as much as the positions.
 * HandleEvent and SetData both keep the pressure control's unit equal to the chosen one.
 */
#include "qc/settingswindow.h"

#include <memory>

#include "language/langstrings.h"
#include "link/settings_link.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/statictext.h"
#include "qc/compsettings.h"
#include "qc/controls.h"
#include "resources/lang/qc/texts.h"

TSettingsWindow::TSettingsWindow() : TDialog(TRect(0, 0, 70, 13), GetStr(StrSettingsTitle)) {
  Options |= ofCentered;
  // Without this flag the window frame offers no way to close the window.
  Flags &= static_cast<uint8_t>(~wfClose);
  const struct {
    uint16_t Command;
    int Text;
  } buttons[] = {{cmReadByTransfer, StrReadButton}, {cmWriteSettings, StrWriteButton}, {cmReadDirect, StrDirectButton},
                 {cmShowHistory, StrHistoryButton}, {cmOptions, StrOptionsButton}};
  int y = 2;
  // Each button takes two rows from row 2 on, so the fifth ends at row 12, inside the 13 rows.
  for (const auto& b : buttons) {
    Insert(std::make_unique<TButton>(TRect(56, y, 68, y + 2), GetStr(b.Text), b.Command, bfNormal));
    y += 2;
  }
}

bool TSettingsWindow::BuildControls(uint8_t model) {
  // The first model decides: a later call with another model changes nothing.
  if (Built) return false;
  Built = true;
  // Controls go in data order after the buttons, which carry no data.
  auto add = [this](std::unique_ptr<TView> v) { return InsertBefore(std::move(v), nullptr); };

  Units = static_cast<TRadioButtons*>(add(std::make_unique<TRadioButtons>(
      TRect(4, 3, 20, 5), std::vector<std::string>{GetStr(StrMetric), GetStr(StrImperial)})));
  add(std::make_unique<TLabel>(TRect(3, 2, 20, 3), GetStr(StrUnitsLabel), Units));
  // Where a model lacks a control, placeholders are added at the same point of the order, ahead of
  // the controls that follow.
  if (HasModeSwitch(model)) {
    auto* mode = add(
        std::make_unique<TRadioButtons>(TRect(24, 3, 39, 5), std::vector<std::string>{GetStr(StrOff), GetStr(StrOn)}));
    add(std::make_unique<TLabel>(TRect(23, 2, 39, 3), GetStr(StrModeLabel), mode));
  } else {
    add(std::make_unique<TPlaceholder>());
    add(std::make_unique<TPlaceholder>());
  }
  // Pressure stays null for a model without these controls, so its users test it first.
  if (!HasNoPressureSettings(model)) {
    Pressure = static_cast<TPressureControl*>(add(std::make_unique<TPressureControl>(TRect(4, 8, 18, 9))));
    add(std::make_unique<TLabel>(TRect(3, 7, 20, 8), GetStr(StrPressureLabel), Pressure));
    auto* adjust = add(std::make_unique<TAdjustControl>(TRect(24, 8, 52, 9)));
    add(std::make_unique<TLabel>(TRect(23, 7, 52, 8), GetStr(StrAdjustmentLabel), adjust));
    add(std::make_unique<TStaticText>(TRect(24, 9, 52, 10), GetStr(StrAdjustmentScale)));
  } else {
    add(std::make_unique<TPlaceholder>());
    add(std::make_unique<TPlaceholder>());
  }
  // Columns 45..55: the next column is the buttons'.
  add(std::make_unique<TCounterDisplay>(TRect(45, 2, 56, 4), GetStr(StrCounter)));
  if (HasOxygenSetting(model)) {
    auto* oxygen = add(std::make_unique<TOxygenControl>(TRect(4, 11, 18, 12)));
    add(std::make_unique<TLabel>(TRect(3, 10, 20, 11), "ppO~2~", oxygen));
  } else {
    add(std::make_unique<TPlaceholder>());
  }
  return true;
}

void TSettingsWindow::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  // Control A follows the unit choice at once, in its display and in its conversion.
  if (Units && Pressure && Units->Value <= 1) Pressure->SetUnit(Units->Value == 1);
}

void TSettingsWindow::SetData(const void* rec) {
  const auto* b = static_cast<const uint8_t*>(rec);
  // The unit is the record's first word, low byte first. It is set before the base class hands out
  // the data, or the pressure byte would be converted with the previous unit.
  uint16_t units = static_cast<uint16_t>(b[0] | b[1] << 8);
  if (Pressure && units <= 1) Pressure->SetUnit(units == 1);
  TDialog::SetData(rec);
}
