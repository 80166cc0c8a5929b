// The logbook program's application: the frame with menu bar, clock, logbook window, status
// line and logbook name; the command dispatch; the idle checks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "desk/qd_dsk.h"
#include "desk/qd_view.h"
#include "link/link.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/bgi/graph.h"
#include "platform/pc/serialports.h"
#include "platform/tv/program.h"
#include "qd/cmdline.h"
#include "qd/exportcommand.h"
#include "qd/firstrun.h"
#include "qd/logbookfiles.h"
#include "qd/plandialog.h"
#include "qd/statusviews.h"
#include "print/printer.h"

// Help context of the status line while the selection filter is active.
constexpr uint16_t hcFilterActive = 65001;

// A download needs room for as many dives as a memory image can hold; below that many free
// places in the logbook, no more dives are taken (the logbook's "low memory").
constexpr int LowMemoryReserve = 1707;

class TLogbookApp : public TProgram, public TLogbookHost, public TFileCommandsUi, public TExportUi {
 public:
  // The profile window and its screen dump draw with graphics.
  // At a first start the sample logbook of the distribution is offered.
  TLogbookApp(TDeskSettings& settings, const TCommandLine& commandLine, TPrinter& printer, TLink& link,
              TGraphics& graphics, const TStartFolder& folder = {});
  ~TLogbookApp() override;

  bool LowMemory = false;
  TLogbookWindow* MainWindow = nullptr;
  TTimeOfDayView* Clock = nullptr;
  TLogNameView* NameView = nullptr;
  std::unique_ptr<TLogbook> FilteredLogbook;  // while the filter is active
  TLogbookFiles Files;                        // the complete logbook and its file
  // The serial devices that Options / Serial port lists (the host's; tests give others).
  std::function<std::vector<TSerialPortInfo>()> SerialScan = [] { return ListSerialPorts(); };

  // F1 and "Keys" (command 9) show the help of the view the user is in, wherever it is.
  void GetEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  bool FilterActive() const { return FilteredLogbook != nullptr; }
  void LeaveFilter();
  // Free places in the logbook, as the "Info" box shows them.
  int FreeDiveSlots() const;
  // Keeps how the window shows the dives (the list or the table, its sort) in QDVIEW.DSK for
  // the next start, when that changed.
  TResult<> KeepView();

  // TLogbookHost
  TLogbook* CurrentLogbook() override;
  void SetModified() override { Files.Modified = true; }
  const TFormatSettings& Format() override { return FormatSettings; }
  const std::vector<const TDiveDefRec*>& FieldDefs() override;
  const TChoiceList* ChoiceList(int listNo) override;
  bool RunDialog(const std::string& key, void* record, bool takeBackAlways = false) override;
  bool EditDive(TDive& dive) override;
  uint16_t Message(const std::string& text, uint16_t options) override;
  void WindowCommand(uint16_t command) override;
  bool RoomForNewDives() override;

  // TBoxesUi, of both the file commands and the export
  uint16_t AskYesNoCancel(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  std::string ChooseFile(int titleString, int acceptString, const std::string& wildcard,
                         const std::string& name = "") override;

  // TFileCommandsUi
  void ShowLogbook(TLogbook* logbook, int focusIndex) override;
  void NameChanged() override;
  void TellOfTwinDives() override;

  // TExportUi
  bool ChooseExport(TExportChoice& choice) override;

 private:
  void NewLogbook();
  void TimeShift();
  void Filter();
  void Info();
  void Units();
  void ComPort();
  void Colors();
  void PrintOptions();
  void Download();
  void Profile();
  void ShowProfile(TDiveCursor& dives, const std::string& fileName, bool runModel);
  void Plan();
  void Statistics();
  void Save(bool asNewName);
  // The "FirstRun" dialog: a copy of the sample here, the sample read-only, or an empty logbook.
  void OfferSample(const std::string& shipped);
  // A message on the status line until the next key: what a command did, or why it did nothing.
  void Tell(const std::string& text);
  // A key of a disabled command: why nothing happens.
  void TellRefused(uint16_t command);
  // Shows the dives as QDVIEW.DSK says (a damaged file is told, and the list shown).
  void RestoreView();
  // The statistics charts of the logbook; the index of the dive the user chose there, or -1.
  int ShowCharts(const TLogbook& logbook);

  TDeskSettings& Settings;
  // How everything the program shows formats dates and numbers: the units of QD.DSK (the Units
  // dialog changes them), the language's names, the PC's year and month at start-up.
  TFormatSettings FormatSettings;
  TCommandLine CommandLine;
  TPrinter& Printer;
  TLink& Link;
  TGraphics& Graphics;
  TPlanChoice PlanChoice;
  TExportChoice ExportChoice;  // what the Export dialog starts at
  std::optional<TViewSettings> ShownView;  // as QDVIEW.DSK has it; none when it was damaged
  std::string OfferedSample;   // the sample that a first start offers

};

// Runs the logbook program with the arguments after the program name; returns the exit code.
int RunLogbookProgram(const std::vector<std::string>& args);
