// The settings window: a 70 x 13 dialog window with the five command buttons in its right
// column; the setting controls are added once valid settings are there, with the model tests
// applied. Its data record is TComputerSettings.
#pragma once

#include <cstdint>

#include "platform/tv/window.h"

class TRadioButtons;
class TPressureControl;

// Commands of the settings program.
constexpr uint16_t cmReadByTransfer = 100, cmWriteSettings = 101, cmReadDirect = 105, cmOptions = 106,
                   cmShowHistory = 111;

class TSettingsWindow : public TDialog {
 public:
  TSettingsWindow();

  // Adds the controls for the model once; false when they are already there.
  bool BuildControls(uint8_t model);
  bool HasControls() const { return Built; }

  void HandleEvent(TEvent& event) override;
  // Control A converts with the record's unit from the start.
  void SetData(const void* rec) override;

 private:
  bool Built = false;
  TRadioButtons* Units = nullptr;
  TPressureControl* Pressure = nullptr;
};
