/*
 * Runs the logbook program's screen: it builds the menu, status line and logbook window, and turns
 * commands into dialogs, downloads, printing and graphics screens. HandleEvent passes most
 * commands to a method of their own. Files holds the full logbook, and FilteredLogbook a selection
 * from it; CurrentLogbook gives the one on show, while downloads and the count of free places use
 * the full one. Dialogs mostly edit a copy of a setting, which is taken over when they are
 * accepted. Graphics screens run between Suspend and Resume.
 */
#include "qd/app.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "link/download.h"
#include "link/serial.h"
#include "link/transfer.h"
#include "link/ui/porterror.h"
#include "logbook/diveops.h"
#include "logbook/ui/diveeditor.h"
#include "logbook/ui/helpcontexts.h"
#include "platform/pc/terminal_restore.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/dosfiles.h"
#include "platform/tv/filedialog.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/statictext.h"
#include "platform/tv/statusline.h"
#include "platform/tv/strings.h"
#include "print/logprint.h"
#include "print/printer.h"
#include "print/screendump.h"
#include "print/ui/statdialog.h"
#include "profile/ui/profilewindow.h"
#include "profile/ui/statcharts.h"
#include "profile/ui/wordswindow.h"
#include "qd/commandnotes.h"
#include "qd/serialport.h"
#include "qd/language.h"
#include "qd/optionrecords.h"
#include "qd/transferdialog.h"
#include "resources/lang/qd/texts.h"

TLogbookApp::TLogbookApp(TDeskSettings& settings, const TCommandLine& commandLine, TPrinter& printer, TLink& link,
                         TGraphics& graphics, const TStartFolder& folder)
    : TProgram(MaxScreenWidth),
      Files(settings, *this),
      Settings(settings),
      FormatSettings(FormatSettingsAtStart(settings.Units)),
      CommandLine(commandLine),
      Printer(printer),
      Link(link),
      Graphics(graphics),
      ExportChoice(FirstExportChoice(Language().Number)) {
  // An unknown colour set is shown as set 0; the stored setting is not changed here.
  AppPalette = settings.ColorSet <= 2 ? settings.ColorSet : 0;
  // Dates and formats are made ready before the menu, the status line and the logbook window are
  // built.
  Language().DateNamesInto(FormatSettings);
  Language().Format = &FormatSettings;
  SetMenuBar(Language().Get<TMenuBar>("MenuBar"));
  SetStatusLine(Language().Get<TStatusLine>("StatusLine"));
  TRect r = GetExtent();
  // The clock takes the last 9 columns of the top row, and the file name 12 columns of the bottom
  // row, one short of the edge.
  Clock = Insert(std::make_unique<TTimeOfDayView>(TRect(r.B.X - 9, 0, r.B.X, 1)));
  NameView = Insert(std::make_unique<TLogNameView>(TRect(r.B.X - 13, r.B.Y - 1, r.B.X - 1, r.B.Y), Settings.FileName));
  // Both keep to the right edge of a screen that widens with the terminal.
  Clock->GrowMode = NameView->GrowMode = gfGrowLoX | gfGrowHiX;
  auto window = std::make_unique<TLogbookWindow>(TRect(0, 0, 80, 23), *this);
  // Taken before ownership moves to InsertWindow, and before the startup file is opened, because
  // ShowLogbook does nothing while MainWindow is null.
  MainWindow = window.get();
  Files.ShippedSample = folder.ShippedSample;
  Files.OpenAtStartup();
  InsertWindow(std::move(window));
  // The offer comes as the program's first event, over the logbook window.
  if (folder.FirstStart) {
    // The name is kept in a member, since the posted event carries only the command; HandleEvent
    // passes it on to OfferSample.
    OfferedSample = SampleToOffer(folder.ShippedSample);
    if (!OfferedSample.empty()) {
      TEvent offer;
      offer.What = evCommand;
      offer.Command = cmOfferSample;
      PutEvent(offer);
    }
  }
  DisableCommand(cmUnfilter);
  // The function holds a pointer to this object, so the destructor has to take it back.
  SetTerminationRescue([this] { std::cerr << Files.KeepUnsavedChanges(); });
  RestoreView();
  Files.TellOfRecovery();
}

// On a read failure ShownView is left empty, which makes the next KeepView write a new file
// whatever the view is.
void TLogbookApp::RestoreView() {
  TResult<TViewSettings> view = ReadViewSettings();
  if (!view) {
    // A leading \x03 centres a line in a Turbo Vision static text.
    MessageBox("\x03" + view.Error(), mfError | mfOKButton);
    ShownView.reset();
    return;
  }
  ShownView = view.Value();
  MainWindow->SetTableSort({static_cast<TTableColumn>(ShownView->SortColumn), ShownView->SortDescending != 0});
  if (ShownView->Table) MainWindow->ShowTable(true);
}

// ShownView is what the file is known to hold. It changes only after a successful write, so a view
// that could not be written still counts as changed at the next call.
TResult<> TLogbookApp::KeepView() {
  const TTableSort& sort = MainWindow->TableSort();
  TViewSettings view{static_cast<uint16_t>(MainWindow->TableShown() ? 1 : 0), sort.Column,
                     static_cast<uint16_t>(sort.Descending ? 1 : 0)};
  // Written only when it changed (a user who keeps to the list gets no file of it) or the file
  // was damaged, so that it is told once.
  if (ShownView && view == *ShownView) return {};
  TResult<> kept = WriteViewSettings(view);
  if (kept) ShownView = view;
  return kept;
}

// Both the rescue function and the language point into this object and would outlive it.
TLogbookApp::~TLogbookApp() {
  SetTerminationRescue(nullptr);
  Language().Format = nullptr;
}

// The result is null when no logbook is loaded, so callers test it before use.
TLogbook* TLogbookApp::CurrentLogbook() { return FilterActive() ? FilteredLogbook.get() : Files.Logbook.get(); }

const std::vector<const TDiveDefRec*>& TLogbookApp::FieldDefs() { return Language().DefPointers; }

const TChoiceList* TLogbookApp::ChoiceList(int listNo) { return Language().ChoiceList(listNo, FormatSettings.Units); }

bool TLogbookApp::RunDialog(const std::string& key, void* record, bool takeBackAlways) {
  return Language().RunDialog(key, record, takeBackAlways);
}

// Hands the editor the lists, dialogs and formats of this program as callbacks, so that it need
// not know the application.
bool TLogbookApp::EditDive(TDive& dive) {
  TEditorServices services;
  services.Lists = [this](int listNo) { return ChoiceList(listNo); };
  services.Dialogs = [this](const std::string& key, void* record) { return RunDialog(key, record); };
  services.Format = &FormatSettings;
  // The leading :: calls the free function; the bare name would find this method.
  return ::EditDive(dive, FieldDefs(), services);
}

uint16_t TLogbookApp::Message(const std::string& text, uint16_t options) { return MessageBox(text, options); }

void TLogbookApp::WindowCommand(uint16_t command) {
  // Lets the printing code ask for the range to print without knowing about the language file's
  // dialogs.
  auto range = [this](void* record) { return RunDialog("PrnExt", record); };
  switch (command) {
    case cmDownload: Download(); break;
    case cmPrintLogbook:
      if (const TLogbook* logbook = CurrentLogbook())
        PrintLogbookList(Printer, FormatSettings, *logbook, Settings.Printer, Settings.FileName, range);
      break;
    case cmPrintDives:
      if (const TLogbook* logbook = CurrentLogbook())
        PrintDivePages(Printer, FormatSettings, *logbook, MainWindow->List->Focused,
                       {FieldDefs(), [this](int listNo) { return ChoiceList(listNo); }}, Settings.Printer,
                       Settings.FileName, range);
      break;
    default: break;
  }
}

// Reads the flag that Idle sets, not the count itself, so the answer is as recent as the last idle
// pass.
bool TLogbookApp::RoomForNewDives() {
  if (!LowMemory) return true;
  MessageBox(GetStr(StrLogbookFull), mfError | mfOKButton);
  return false;
}

// Goes from the port to the logbook in steps: set up the link, run the dialog, decode the received
// image, then tell the results and refresh the list.
void TLogbookApp::Download() {
  TLogbook* logbook = Files.Logbook.get();
  // New dives go into the full logbook, so nothing is fetched while a filter shows a part of it.
  if (!logbook || FilterActive() || !RoomForNewDives()) return;
  SetUpLink(Link, TLinkProgram::Qd, Settings.ComPort, CommandLine.AltTransfer, CommandLine.IrqOverride,
            CommandLine.IrqNumber);
  // Declared outside the block because the dialog is destroyed at its end, before decoding starts
  // and further questions appear.
  uint16_t result;
  {
    TDownloadDialog dialog(Link, CommandLine.AltTransfer);
    if (!dialog.OpenError.empty()) {
      ShowPortOpenError(dialog.OpenError, Link.State.Port,
                        {GetStr(StrPortHowToMap), GetStr(StrPortsFound), GetStr(StrNoPortFound)});
      return;
    }
    result = DeskTopOf()->ExecView(&dialog);
  }
  TDecodeContext context;
  context.NewDivesOnly = Settings.NewDivesOnly != 0;
  // Any answer but Yes, closing the box included, counts as a refusal.
  context.ConfirmOtherComputer = [] {
    return MessageBox(GetStr(StrOtherComputer), mfConfirmation | mfYesButton | mfNoButton) == cmYes;
  };
  context.AskFirstNumber = [this] { return MainWindow->AskFirstNumber(); };
  // Called for whatever the dialog returned; the result is passed along, so the decoding step can
  // tell a finished transfer from a cancelled one.
  TDownloadOutcome outcome = FinishDownload(result, Link.Image, *logbook, context, CommandLine.DumpMode);
  if (outcome.MessageString != 0) MessageBox(GetStr(outcome.MessageString), mfInformation | mfOKButton);
  // A dump that cannot be written is told; the dives are in the logbook all the same.
  if (!outcome.Dump) MessageBox("\x03" + outcome.DumpName + ": " + outcome.Dump.Error(), mfError | mfOKButton);
  if (outcome.Decoded.Modified) SetModified();
  // The list keeps its focused dive (the first one when it had none).
  if (outcome.Decoded.Inserted > 0 || outcome.Decoded.Modified)
    ShowLogbook(logbook, std::max(0, MainWindow->List->Focused));
  // A download that went well closes its dialog: the status line says what it brought.
  if (result == TransferDone) Tell(DownloadNote(outcome.Decoded.Inserted, outcome.Decoded.Declined));
}

void TLogbookApp::Tell(const std::string& text) {
  if (StatusLineView) StatusLineView->SetMessage(text);
}

// Collects the state that can block a command and has RefusalString choose the reason. A full
// logbook gets a message box, other reasons the status line, and 0 says nothing.
void TLogbookApp::TellRefused(uint16_t command) {
  TCommandState state;
  state.FilterActive = FilterActive();
  const TLogbook* logbook = CurrentLogbook();
  state.ListEmpty = !logbook || logbook->Count() == 0;
  state.LowMemory = LowMemory;
  int text = RefusalString(command, state);
  if (text == StrLogbookFull) MessageBox(GetStr(text), mfError | mfOKButton);
  else if (text != 0) Tell(GetStr(text));
}

// Lets the user choose between a copy of the sample and an empty start, then opens what was taken.
void TLogbookApp::OfferSample(const std::string& shipped) {
  std::unique_ptr<TDialog> dialog = Language().PreparedDialog("FirstRun");
  if (!dialog) return;
  // The working folder in the row the layout leaves for it, its end when it is long.
  std::string folder = CurrentDirectory();
  const int width = dialog->Size.X - 2 * FirstRunFolderColumn;
  // The end of a path says more than its start. With a width of 30 a longer path becomes three
  // dots and its last 27 characters.
  if (static_cast<int>(folder.size()) > width) folder = "..." + folder.substr(folder.size() - static_cast<size_t>(width - 3));
  dialog->Insert(std::make_unique<TStaticText>(
      TRect(FirstRunFolderColumn, FirstRunFolderRow, FirstRunFolderColumn + width, FirstRunFolderRow + 1), folder));
  uint16_t choice = frCopy;
  dialog->SetData(&choice);
  // Leaving the dialog in another way counts as the empty start, whatever was marked in it.
  if (DeskTopOf()->ExecView(dialog.get()) == cmOK) dialog->GetData(&choice);
  else choice = frEmpty;
  TResult<std::string> taken = TakeSample(choice, shipped);
  if (!taken) {
    ShowError("\x03" + std::string(SampleLogbook) + GetStr(StrNotSaved) + "\r" + taken.Error());
    return;
  }
  // An empty name means that there is nothing to open, so the current file name stays.
  if (taken.Value().empty()) return;
  Settings.FileName = taken.Value();
  Files.OpenAtStartup();
}

// The name is read after the save, so that a name changed by Save As is the one shown. A cancelled
// save says nothing.
void TLogbookApp::Save(bool asNewName) {
  if ((asNewName ? Files.SaveAs() : Files.Save()) != cmCancel)
    Tell(NameAndExtension(Settings.FileName) + GetStr(StrSaved));
}

uint16_t TLogbookApp::AskYesNoCancel(const std::string& text) { return MessageBox(text, mfWarning | mfYesNoCancel); }

void TLogbookApp::ShowError(const std::string& text) { MessageBox(text, mfError | mfOKButton); }

// Returns an empty text when the dialog is cancelled, which callers must tell from a name.
std::string TLogbookApp::ChooseFile(int titleString, int acceptString, const std::string& wildcard,
                                    const std::string& name) {
  TFileDialogTexts texts;
  texts.Title = GetStr(titleString);
  texts.Accept = GetStr(acceptString);
  texts.NameLabel = GetStr(StrNameLabel);
  texts.FilesLabel = GetStr(StrFilesLabel);
  texts.Cancel = GetStr(StrCancel);
  // Builds the information line for the focused entry: a directory shows only a word, a file its
  // date, time and size. A time of 14:30 is passed on as 52200 seconds.
  texts.Info = [this](const TDirEntry& entry) {
    if (entry.IsDirectory) return std::string(" Directory");
    TDosDateTime t = HostTimeToDos(entry.ModifiedTime);
    char size[16];
    std::snprintf(size, sizeof size, "%9lld", static_cast<long long>(entry.Size));
    return " " + FormatDate(FormatSettings, GetStr(StrDateFormat), DayNumber(t.Day, t.Month, t.Year)) + "    " +
           FormatTime(FormatSettings, "hh:mm", t.Hour * 3600 + t.Minute * 60) + "  " + size;
  };
  TFileDialog dialog(wildcard.substr(0, 78), texts, 100, name);
  dialog.HelpCtx = hcFileDialog;
  uint16_t result = ExecuteDialog(&dialog, nullptr);
  return result == cmCancel ? std::string() : dialog.GetFileName();
}

// The dialog works on bytes copied from ExportChoice. Accepting stores them there as well, so the
// next export starts from this choice; cancelling leaves both untouched.
bool TLogbookApp::ChooseExport(TExportChoice& choice) {
  TExportChoice::TBytes record = ExportChoice.ToBytes();
  if (!RunDialog("Export", record.data())) return false;
  choice = ExportChoice = TExportChoice::FromBytes(record.data());
  return true;
}

void TLogbookApp::ShowInformation(const std::string& text) { MessageBox(text, mfInformation | mfOKButton); }

// Can be called before the window exists, and then does nothing.
void TLogbookApp::ShowLogbook(TLogbook* logbook, int focusIndex) {
  if (!MainWindow) return;
  MainWindow->List->NewList(logbook);
  MainWindow->List->FocusItem(focusIndex);
  MainWindow->DrawView();
}

// Only marks the view; Idle draws it later.
void TLogbookApp::NameChanged() {
  if (NameView) NameView->Changed = true;
}

void TLogbookApp::TellOfTwinDives() { MessageBox(GetStr(StrTwinDives), mfInformation | mfOKButton); }

// Counts the full logbook even while a filter shows fewer dives, since new dives are added there.
int TLogbookApp::FreeDiveSlots() const {
  const TLogbook* logbook = Files.Logbook.get();
  return MaxCollectionSize - (logbook ? logbook->Count() : 0);
}

// Help is caught where events are fetched and not where they are handled. Turbo Vision dialogs
// fetch theirs through the program as well, so help also works while a dialog is open.
void TLogbookApp::GetEvent(TEvent& event) {
  TProgram::GetEvent(event);
  if (event.What == evCommand && event.Command == cmHelp) {
    ClearEvent(event);
    ShowHelp(*Language().Help, HelpContextNow(), GetStr(StrHelpTitle));
  }
}

void TLogbookApp::HandleEvent(TEvent& event) {
  CtrlCQuits(event);
  // The question has to come before the base class sees cmQuit, which would end the program.
  // Clearing the event is what keeps it running, after Cancel and after a save that was cancelled.
  if (event.What == evCommand && event.Command == cmQuit && Files.Modified) {
    uint16_t answer = MessageBox(Files.AboutFile(StrSaveChanges), mfWarning | mfYesNoCancel);
    if (answer == cmYes) {
      // Leaving the filter puts the full logbook back in the list and turns the save commands on
      // again before the save.
      if (FilterActive()) LeaveFilter();
      if (Files.Save() == cmCancel) ClearEvent(event);
    } else if (answer == cmNo) {
      Files.Modified = false;  // the user lets the changes go: nothing for the recovery file
    } else if (answer == cmCancel) {
      ClearEvent(event);
    }
  }
  // An event cleared above or by the base class is no longer a command, so the next test stops it.
  TProgram::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmNewLogbook: NewLogbook(); break;
    case cmSave: Save(false); break;
    case cmSaveAs: Save(true); break;
    // The event carries the number of the refused command, not its reason.
    case cmCommandRefused: TellRefused(static_cast<uint16_t>(event.InfoInt)); break;
    case cmOfferSample: OfferSample(OfferedSample); break;
    case cmExport:
      if (const TLogbook* logbook = CurrentLogbook()) ExportDives(*logbook, Settings.FileName, FormatSettings, *this);
      break;
    case cmAbout: MessageBox(GetStr(StrAbout), mfInformation | mfOKButton); break;
    case cmOpen:
      Files.Open();
      LowMemory = false;
      break;
    case cmUnits: Units(); break;
    case cmComPort: ComPort(); break;
    case cmPrintOptions: PrintOptions(); break;
    case cmColors: Colors(); break;
    case cmLanguage: RunDialog("Lang", &Settings.Language); break;
    case cmTimeShift: TimeShift(); break;
    case cmFilter: Filter(); break;
    case cmUnfilter: LeaveFilter(); break;
    case cmInfo: Info(); break;
    case cmProfile: Profile(); break;
    case cmPlan: Plan(); break;
    case cmStatistics: Statistics(); break;
    case cmFormFeed: Printer.FormFeed(Settings.Printer); break;
    // Unknown commands return without being cleared, so that they stay open to other handlers.
    default: return;
  }
  ClearEvent(event);
}

void TLogbookApp::Idle() {
  TProgram::Idle();
  Clock->Update();
  // The flag makes the message appear once and not at every idle pass. It is set before the box
  // opens, because the box waits for events itself and idles again meanwhile.
  if (FreeDiveSlots() < LowMemoryReserve && !LowMemory) {
    LowMemory = true;
    MessageBox(GetStr(StrLogbookFull), mfError | mfOKButton);
    DisableCommands({cmNewDive, cmDownload});
  }
  if (NameView->Changed) NameView->DrawView();
}

void TLogbookApp::NewLogbook() {
  // Undoes what Idle did for a nearly full logbook, before the new one is started.
  LowMemory = false;
  EnableCommands({cmNewDive, cmDownload});
  Files.New();
}

void TLogbookApp::Units() {
  // A stored value above 1 becomes 0, metric, before the dialog shows it.
  if (Settings.Units > 1) Settings.Units = 0;
  uint16_t units = Settings.Units;
  if (RunDialog("Units", &units)) Settings.Units = units;
  // Set after a cancelled dialog too, so the formats always match the stored setting; the redraw
  // then shows the values in that unit.
  FormatSettings.Units = Settings.Units == 1 ? usImperial : usMetric;
  MainWindow->DrawView();
}

void TLogbookApp::ComPort() { RunSerialPortDialog(Settings, SerialScan); }

void TLogbookApp::Colors() {
  uint16_t colors = Settings.ColorSet;
  // The choice is stored only when the dialog was accepted and the number is 0, 1 or 2.
  if (RunDialog("Color", &colors) && colors <= 2) Settings.ColorSet = colors;
  AppPalette = Settings.ColorSet;
  NameView->Changed = true;
  // The palette colours all views, so redrawing the main window alone would not do.
  RedrawAll();
}

// Lends the dialog a list of printer names through a reference number in the record. The list is
// local, so the number is good only while this method runs.
void TLogbookApp::PrintOptions() {
  const std::vector<std::string>& printerNames = TPrinter::PrinterNames();
  TStrCollection names(static_cast<int>(printerNames.size()), 0);
  for (const std::string& name : printerNames) names.Add(name);
  // The printer settings are the dialog's record; their NameList refers to the list of printer
  // names that the dialog's list box shows.
  TPrinterSettings shown = Settings.Printer;
  shown.NameList = NewListRef(&names);
  TPrinterSettings::TBytes record = shown.ToBytes();
  bool ok = RunDialog("PrintOpt", record.data());
  // Released before the result is looked at, so that cancelling does not leave the reference
  // behind.
  ReleaseListRef(shown.NameList);
  if (!ok) return;
  Settings.Printer = TPrinterSettings::FromBytes(record.data());
  // The accepted bytes still hold the released reference; 0 keeps it out of the stored settings.
  Settings.Printer.NameList = 0;
  Printer.PrintOptionsAccepted();
}

void TLogbookApp::TimeShift() {
  TLogbook* logbook = CurrentLogbook();
  int focused = MainWindow->List->Focused;
  const TDive* dive = logbook ? logbook->At(focused) : nullptr;
  TTimeShiftRecord shift;
  // The dialog opens with the focused dive alone as its range: dive 42 gives 42 to 42. Without a
  // dive both ends are 0.
  shift.FromNumber = shift.ToNumber = dive ? dive->DiveNumber : 0;
  TTimeShiftRecord::TBytes record = shift.ToBytes();
  if (!RunDialog("Time", record.data())) return;
  shift = TTimeShiftRecord::FromBytes(record.data());
  // A refused shift ends here, before the logbook is marked as modified.
  if (!logbook || !ShiftTimes(*logbook, shift, focused)) {
    MessageBox(GetStr(StrInvalidTime), mfError | mfOKButton);
    return;
  }
  SetModified();
  // The dates changed: the table takes its order again.
  MainWindow->ShowItem(focused);
}

void TLogbookApp::Filter() {
  TLogbook* logbook = Files.Logbook.get();
  if (!logbook || logbook->Count() == 0) return;
  TFilterRecord start;
  // The first and last dives supply the dates the dialog starts with, which is why an empty
  // logbook has been turned away above.
  start.DateFrom = logbook->At(0)->Date;
  start.DateTo = logbook->At(logbook->Count() - 1)->Date;
  TFilterRecord::TBytes record = start.ToBytes();
  bool ok = RunDialog("Sort", record.data());
  TFilterRecord filter = TFilterRecord::FromBytes(record.data());
  if (!ok) return;
  // The list shows dives of this new logbook, so a member keeps it alive as long as the filter
  // lasts.
  FilteredLogbook = BuildFilteredLogbook(*logbook, filter);
  DisableCommands(FilterDisabledCommands);
  EnableCommand(cmUnfilter);
  ShowLogbook(FilteredLogbook.get(), 0);
  HelpCtx = hcFilterActive;
}

// Ends what Filter set up: commands, selection and help context. The focus goes to the last dive,
// so a logbook of 12 dives shows index 11.
void TLogbookApp::LeaveFilter() {
  EnableCommands(FilterDisabledCommands);
  EnableCommands({cmSave, cmSaveAs, cmOpen, cmFilter});
  DisableCommand(cmUnfilter);
  FilteredLogbook.reset();
  TLogbook* full = Files.Logbook.get();
  ShowLogbook(full, full ? full->Count() - 1 : 0);
  HelpCtx = hcNoContext;
}

void TLogbookApp::Profile() {
  TDiveListBox* list = MainWindow->List;
  const TDive* dive = list->FocusedDive();
  // A dive without a stored profile has nothing to draw, so the text screen is not left for it.
  if (!dive || !dive->Profile) return;
  // The profile window steps through the dives in the order the window shows them.
  ShowProfile(*MainWindow->FocusedDiveCursor(), Settings.FileName, false);
  list->FocusItem(list->Focused);  // the detail pane follows the dive shown last
  RedrawAll();
}

// Every Suspend here has its Resume. ShowWords turns the pair round, waking the text screen in the
// middle of the graphics run and putting it to rest again before it returns.
void TLogbookApp::ShowProfile(TDiveCursor& dives, const std::string& fileName, bool runModel) {
  // The text screen and its event handling rest while the graphics screen runs.
  Suspend();
  TProfileServices services;
  services.Print = [this](TPanel& messageBox) { PrintScreen(Graphics, Printer, messageBox, Settings.Printer); };
  services.HelpText = ProfileHelpText(CurrentDisplay().GraphicsName());
  services.Format = FormatSettings;
  // The words show on the text screen, which wakes for them and rests again.
  services.ShowWords = [this](const std::vector<std::string>& lines) {
    Resume();
    ShowProfileWords(lines);
    Suspend();
  };
  bool shown = ShowProfileWindow(Graphics, dives, fileName, runModel, services);
  // Marks the file name for drawing again on the text screen that returns.
  NameView->Changed = true;
  Resume();
  // Without a window for the graphics screen the user learns why nothing appeared.
  if (!shown) MessageBox("Graphics error: " + Graphics.Screen().LastError(), mfError | mfOKButton);
}

void TLogbookApp::Plan() {
  // The planner calls back with its own list, so the cursor steps through planned dives and not
  // the logbook; the true asks for the model to be run.
  PlanDives(PlanChoice, FormatSettings, MainWindow->List->FocusedDive(), [this](TDiveListBox& list) {
    TListDiveCursor planned(list);
    ShowProfile(planned, Settings.FileName, true);
    RedrawAll();
  });
}

// Works on the dives on show, so with a filter the figures cover the selection only.
void TLogbookApp::Statistics() {
  TLogbook* logbook = CurrentLogbook();
  std::unique_ptr<TStatDialog> dialog =
      FillStatistics(Language().Get<TDialog>("Stat"), FormatSettings, logbook, Printer, Settings.Printer,
                     Settings.FileName);
  if (!dialog) return;
  // Without a logbook the charts give -1, the same answer as after a graphics error.
  dialog->ShowCharts = [this, logbook] { return logbook ? ShowCharts(*logbook) : -1; };
  DeskTopOf()->ExecView(dialog.get());
  // Enter on a record goes to its dive: the charts counted the dives the window shows.
  if (dialog->ChosenDive >= 0) MainWindow->List->FocusItem(dialog->ChosenDive);
}

// Returns the index of the chosen dive, or -1 after an error. The error is shown only after
// Resume, since a message box needs the text screen.
int TLogbookApp::ShowCharts(const TLogbook& logbook) {
  Suspend();
  TChartServices services;
  services.Print = [this](TPanel& messageBox) { PrintScreen(Graphics, Printer, messageBox, Settings.Printer); };
  services.HelpText = Language().Help->Get(hcStatCharts);
  services.Format = FormatSettings;
  TResult<int> chosen = ShowStatisticsCharts(Graphics, logbook, Settings.FileName, services);
  NameView->Changed = true;
  Resume();
  RedrawAll();
  if (!chosen) {
    MessageBox("Graphics error: " + chosen.Error(), mfError | mfOKButton);
    return -1;
  }
  return chosen.Value();
}

// Writes the current numbers over the layout's own texts. With a filter on, the count is that of
// the selection, while the free places are those of the full logbook.
void TLogbookApp::Info() {
  std::unique_ptr<TDialog> info = Language().Get<TDialog>("Info");
  if (!info) return;
  auto place = [&info](int x, int y, int width, const std::string& text) {
    info->Insert(std::make_unique<TStaticText>(TRect(x, y, x + width, y + 1), text));
  };
  char count[16], free[16];
  const TLogbook* logbook = CurrentLogbook();
  // Padded to 5 characters, the width of the place they go to, so the digits line up on the right.
  std::snprintf(count, sizeof count, "%5d", logbook ? logbook->Count() : 0);
  std::snprintf(free, sizeof free, "%5d", FreeDiveSlots());
  place(4, 2, 12, NameAndExtension(Settings.FileName) + ":");
  place(35, 3, 5, count);
  place(35, 4, 5, free);
  DeskTopOf()->ExecView(info.get());
}
