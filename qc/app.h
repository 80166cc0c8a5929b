// The settings program's application: the settings window, the version view, the command
// dispatch and the reading, writing and history of the computer's settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desk/qc_dsk.h"
#include "language/formatsettings.h"
#include "link/link.h"
#include "platform/tv/program.h"
#include "qc/cmdline.h"
#include "qc/compsettings.h"
#include "qc/settingswindow.h"

// Results of the write dialog beyond the transfer's own.
constexpr uint16_t WriteWarning = 172, WriteEmpty = 173, WriteOtherComputer = 176;

class TVersionView : public TView {
 public:
  explicit TVersionView(const TRect& bounds);
  void Draw() override;
};

class TSettingsApp : public TProgram {
 public:
  TSettingsApp(TDeskOptions& options, const TQcCommandLine& commandLine, TLink& link);
  ~TSettingsApp() override;

  TSettingsWindow* Window = nullptr;
  TComputerSettings Settings;  // the window's record
  bool SettingsValid = false;
  uint8_t Model = 0;
  uint32_t SerialNumber = 0;
  bool WarningFlag = false, EmptyFlag = false;  // the status flags of the last commands

  // F1 shows the help of the view the user is in.
  void GetEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  void ReadByTransfer();
  void ReadDirect();
  void WriteSettings();
  void ShowHistory();
  void Options();

  // The hooks of the transfer dialog, run on a verified image.
  uint16_t ReadHook();
  uint16_t WriteHook();

 private:
  void PrepareLink();
  // Replaces the window by a new one (the old one is dropped).
  void NewWindow();
  void ShowSettings();
  // History files are named after the computer's serial number; one that gave none has none.
  bool HasSerialNumber() const { return SerialNumber != 0; }
  // Enables the history for the computer read, or says why it has none.
  void OfferHistory();
  // Appends the settings to the computer's history: after a direct read and a write it took.
  void LogSettings();
  uint16_t RunTransfer(bool read);

  TDeskOptions& DeskOptions;
  TQcCommandLine CommandLine;
  TLink& Link;
  // How the history listing shows its stamps: made at start-up.
  TFormatSettings FormatSettings = FormatSettingsAtStart(usMetric);
};

// Runs the settings program with the arguments after the program name; returns the exit code.
int RunSettingsProgram(const std::vector<std::string>& args);
