/*
 * Reads a dive computer's settings over the serial link, shows them for editing, writes them back
 * and keeps a history for each serial number. HandleEvent sends the commands to their handlers.
 * ReadByTransfer and WriteSettings go through RunTransfer, whose dialog calls ReadHook or
 * WriteHook and hands back their result code, while ReadDirect asks the computer without that
 * dialog. Settings, Model and SerialNumber describe the computer last read and mean something only
 * once SettingsValid is set. A missed answer travels in Link.State.TimeoutFlag and is reported by
 * HandleEvent.
 */
#include "qc/app.h"

#include "language/langstrings.h"
#include "link/serial.h"
#include "link/ui/porterror.h"
#include "platform/pc/uart.h"
#include "platform/rtl/clock.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/palette.h"
#include "qc/historywindow.h"
#include "qc/language.h"
#include "qc/transferdialog.h"
#include "resources/lang/qc/texts.h"

TVersionView::TVersionView(const TRect& bounds) : TView(bounds) {}

// The trailing blanks fill the view's eight columns, so nothing of the status line shows through.
void TVersionView::Draw() { WriteStr(0, 0, "V 1.6   ", static_cast<uint8_t>(GetColor(2))); }

namespace {

// A colour set outside 0..2 falls back to palette 0, so a stored 7 still gives a usable screen.
int PaletteOf(uint16_t colorSet) { return colorSet <= 2 ? colorSet : 0; }

// The default status line of the framework: Alt+X ends the program; F1 shows the help.
std::unique_ptr<TStatusLine> DefaultStatusLine(const TRect& screen) {
  TStatusDef def;
  def.Items.push_back({"~Alt-X~ Exit", kbAltX, cmQuit});
  def.Items.push_back({GetStr(StrHelpKey), kbF1, cmHelp});
  return std::make_unique<TStatusLine>(TRect(0, screen.B.Y - 1, screen.B.X, screen.B.Y), std::vector<TStatusDef>{def});
}

}  // namespace

TSettingsApp::TSettingsApp(TDeskOptions& options, const TQcCommandLine& commandLine, TLink& link)
    : DeskOptions(options), CommandLine(commandLine), Link(link) {
  AppPalette = PaletteOf(options.ColorSet);
  TRect r = GetExtent();
  SetMenuBar(std::make_unique<TMenuBar>(TRect(0, 0, r.B.X, 1), TMenu{}));
  SetStatusLine(DefaultStatusLine(r));
  NewWindow();
  PrepareLink();
  SetBaud(Link, 4800);
  // Shares the bottom row with the status line, which has to leave columns 68 to 75 free.
  Insert(std::make_unique<TVersionView>(TRect(68, r.B.Y - 1, 76, r.B.Y)));
  // Before the first read there are no settings to write and no serial number to name a history
  // after.
  DisableCommands({cmWriteSettings, cmShowHistory});
}

TSettingsApp::~TSettingsApp() = default;

const TPalette& TSettingsApp::GetPalette() const {
  return StandardAppPalette(PaletteOf(DeskOptions.ColorSet));
}

// Called again before each read or transfer, so a port chosen in the options takes effect without
// a restart.
void TSettingsApp::PrepareLink() {
  SetUpLink(Link, TLinkProgram::Qc, DeskOptions.ComPort, CommandLine.AltTransfer, CommandLine.IrqOverride,
            CommandLine.IrqNumber);
}

void TSettingsApp::NewWindow() {
  if (Window) {
    std::unique_ptr<TView> old = DeskTop->Remove(Window);
    // The old window is not freed on the spot, as one of its views may still be handling the event
    // that led here.
    DestroyLater(std::move(old));
  }
  auto window = std::make_unique<TSettingsWindow>();
  Window = window.get();
  InsertWindow(std::move(window));
}

void TSettingsApp::ShowSettings() {
  // The model decides which controls there are, so they must be built before the data is put into
  // them.
  Window->BuildControls(Model);
  TComputerSettings::TBytes bytes = Settings.ToBytes();
  Window->SetData(bytes.data());
  Window->DrawView();
}

void TSettingsApp::GetEvent(TEvent& event) {
  TProgram::GetEvent(event);
  // Help is caught as the event is fetched and not in HandleEvent, so that F1 also works while a
  // modal dialog such as the options is running.
  if (event.What == evCommand && event.Command == cmHelp) {
    ClearEvent(event);
    ShowHelp(*QcLanguage().Help, HelpContextNow(), GetStr(StrHelpTitle));
  }
}

void TSettingsApp::HandleEvent(TEvent& event) {
  CtrlCQuits(event);
  // Cleared first, so that a flag found set after the command belongs to that command.
  Link.State.TimeoutFlag = false;
  TProgram::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmReadByTransfer: ReadByTransfer(); break;
    case cmWriteSettings: WriteSettings(); break;
    case cmReadDirect: ReadDirect(); break;
    case cmShowHistory: ShowHistory(); break;
    case cmOptions: Options(); break;
    default: return;
  }
  ClearEvent(event);
  // One place reports a missed answer for all the commands above, which is why they can return
  // without a message of their own. Writing then stays off until another read by transfer.
  if (Link.State.TimeoutFlag) {
    MessageBox(GetStr(StrNoValidAnswer), mfError | mfOKButton);
    DisableCommand(cmWriteSettings);
  }
}

void TSettingsApp::Options() {
  // The dialog edits a copy of the record, so cancelling leaves the options as they were.
  TDeskOptions::TBytes record = DeskOptions.ToBytes();
  if (QcLanguage().RunDialog("UserOpt", record.data())) DeskOptions = TDeskOptions::FromBytes(record.data());
  AppPalette = PaletteOf(DeskOptions.ColorSet);
  RedrawAll();
}

uint16_t TSettingsApp::RunTransfer(bool read) {
  PrepareLink();
  WarningFlag = EmptyFlag = false;
  uint16_t result;
  {
    TQcTransferDialog dialog(Link, read, CommandLine.AltTransfer,
                             [this, read] { return read ? ReadHook() : WriteHook(); });
    if (!dialog.OpenError.empty()) {
      ShowPortOpenError(dialog.OpenError, Link.State.Port,
                        {GetStr(StrPortHowToMap), GetStr(StrPortsFound), GetStr(StrNoPortFound)});
      // The user has just been told about the port. Reporting this as cancelled keeps the callers
      // from adding their message about a missing answer.
      return TransferCancelled;
    }
    result = DeskTop->ExecView(&dialog);
    dialog.CloseLink();
  }
  return result;
}

// Runs while the dialog is still open and keeps the limit from the raw image; ReadByTransfer
// carries it over into the new settings.
uint16_t TSettingsApp::ReadHook() {
  Settings.PpO2Limit = Link.Image[PpO2LimitAddress];
  return TransferDone;
}

void TSettingsApp::ReadByTransfer() {
  uint16_t result = RunTransfer(true);
  if (result == TransferDone) {
    // The whole record is replaced on the next line, so the limit that ReadHook stored is set
    // aside and put back.
    uint8_t pp = Settings.PpO2Limit;
    Settings = SettingsFromImage(Link.Image);
    Settings.PpO2Limit = pp;
    Model = Link.Image[ModelCodeAddress];
    SerialNumber = QcSerialNumber(Link.Image);
    EnableCommand(cmWriteSettings);
    SettingsValid = true;
    NewWindow();
    ShowSettings();
    OfferHistory();
  } else if (result == QcTransferFailed) {
    MessageBox(GetStr(StrNoValidAnswer), mfWarning | mfOKButton);
  }
  // A history file for the computer read last, so that its listing opens; before any read
  // there is no computer to name one after.
  if (SettingsValid && HasSerialNumber()) {
    std::string name = HistoryFileName(SerialNumber);
    TResult<> made = EnsureHistory(name);
    // The leading \x03 centres the text in the message box.
    if (!made) MessageBox("\x03" + name + ": " + made.Error(), mfError | mfOKButton);
  }
}

void TSettingsApp::ReadDirect() {
  PrepareLink();
  // A port whose host device cannot be used is named with the reason; it is not a computer
  // that does not answer.
  if (TUart* uart = UartAtPort(ComPortEntry(Link.State.Port).Base)) {
    // The port is opened before anything is asked, so an unusable device gives its reason here
    // instead of a timeout later.
    std::string error = uart->Open();
    if (!error.empty()) {
      MessageBox("\x03" + error, mfError | mfOKButton);
      return;
    }
  }
  TDirectRead read = ReadSettingsDirect(Link);
  // Bytes read after the computer stopped answering mean nothing: the settings, the model and
  // the serial number of the last good read stay.
  if (read.TimedOut) return;
  Settings = SettingsFromDirect(read.Bytes);
  Model = read.Bytes.Model;
  SerialNumber = read.Bytes.Serial;
  SettingsValid = true;
  WarningFlag = read.Flags.Warning;
  EmptyFlag = read.Flags.Empty;
  if (WarningFlag) MessageBox(GetStr(StrComputerWarning), mfInformation | mfOKButton);
  if (EmptyFlag) MessageBox(GetStr(StrMemoryEmpty), mfWarning | mfOKButton);
  if (Window->HasControls()) Window->DrawView();
  ShowSettings();
  OfferHistory();
  LogSettings();
  // An earlier read by transfer may have enabled writing. A direct read takes that back, since
  // writing needs a read by transfer.
  DisableCommand(cmWriteSettings);
}

void TSettingsApp::OfferHistory() {
  if (HasSerialNumber()) {
    EnableCommand(cmShowHistory);
    return;
  }
  // Serial number 0 is what a computer that did not answer right gives: a history named after
  // it would mix the records of any such read.
  DisableCommand(cmShowHistory);
  MessageBox(GetStr(StrNoSerialNumber), mfWarning | mfOKButton);
}

// Works on the image the computer has just sent for this write, not on the one from the earlier
// read. The serial number is compared before any command goes out, so a different computer
// receives nothing.
uint16_t TSettingsApp::WriteHook() {
  // Only the computer whose settings are in the window may receive them.
  if (QcSerialNumber(Link.Image) != SerialNumber) return WriteOtherComputer;
  TSettingsToWrite w;
  w.UnitSystem = static_cast<uint8_t>(Settings.UnitSystem);
  w.ModeSwitch = static_cast<uint8_t>(Settings.ModeSwitch);
  w.PressureSetting = Settings.PressureSetting;
  w.AdjustSetting = Settings.AdjustSetting;
  w.PpO2Limit = Settings.PpO2Limit;
  TFinishFlags flags = WriteSettingsCommands(Link, w, Link.Image[ModelCodeAddress]);
  WarningFlag = flags.Warning;
  EmptyFlag = flags.Empty;
  // With both flags set the warning wins, so one write gives one message.
  if (WarningFlag) return WriteWarning;
  if (EmptyFlag) return WriteEmpty;
  return TransferDone;
}

void TSettingsApp::WriteSettings() {
  if (!SettingsValid || !Window->HasControls()) return;
  // Starting from the present record keeps the values of bytes that no control fills, such as the
  // oxygen limit of a model without that control.
  TComputerSettings::TBytes bytes = Settings.ToBytes();
  Window->GetData(bytes.data());
  TComputerSettings taken = TComputerSettings::FromBytes(bytes.data());
  // Only the controls' bytes come from the window; the rest of the record stays as read.
  Settings.UnitSystem = taken.UnitSystem;
  Settings.ModeSwitch = taken.ModeSwitch;
  Settings.PressureSetting = taken.PressureSetting;
  Settings.AdjustSetting = taken.AdjustSetting;
  Settings.PpO2Limit = taken.PpO2Limit;
  uint16_t result = RunTransfer(false);
  switch (result) {
    case TransferDone: DisableCommand(cmWriteSettings); break;
    case QcTransferFailed:
      DisableCommand(cmWriteSettings);
      MessageBox(GetStr(StrWriteFailed), mfWarning | mfOKButton);
      break;
    case WriteWarning:
      DisableCommand(cmWriteSettings);
      MessageBox(GetStr(StrComputerWarning), mfInformation | mfOKButton);
      break;
    case WriteEmpty:
      // Writing stays enabled here, unlike in the cases around it. After a timeout HandleEvent
      // gives the message, so this one is left out.
      if (!Link.State.TimeoutFlag) MessageBox(GetStr(StrMemoryEmpty), mfWarning | mfOKButton);
      break;
    case WriteOtherComputer:
      // The computer on the line is not the one in the window, so both commands stay off until a
      // new read.
      DisableCommands({cmWriteSettings, cmShowHistory});
      MessageBox(GetStr(StrNotTheComputerRead), mfError | mfOKButton);
      return;
    default: break;
  }
  // A timeout can be flagged although the transfer itself ended well. Only a write without one is
  // logged and confirmed.
  if (result == TransferDone && !Link.State.TimeoutFlag) {
    LogSettings();
    MessageBox(GetStr(StrSettingsWritten), mfInformation | mfOKButton);
  }
}

void TSettingsApp::LogSettings() {
  if (!HasSerialNumber()) return;
  std::string name = HistoryFileName(SerialNumber);
  TResult<> kept = AppendHistory(name, Settings);
  // Damage to the file has its own text; other failures show the reason they came with.
  if (kept.Error() == HistoryDamaged) MessageBox(name + GetStr(StrHistoryDamaged), mfError | mfOKButton);
  else if (!kept) MessageBox("\x03" + name + ": " + kept.Error(), mfError | mfOKButton);
}

void TSettingsApp::ShowHistory() {
  std::string name = HistoryFileName(SerialNumber);
  TResult<THistory> read = ReadHistory(name);
  if (!read) {
    MessageBox("\x03" + name + ": " + read.Error(), mfError | mfOKButton);
    return;
  }
  const THistory& history = read.Value();
  // A history file that is not there is no error, just nothing to list.
  if (!history.Exists) return;
  InsertWindow(MakeHistoryWindow(FormatSettings, history, name, Model));
  // Bytes left over after the last record do not stop the listing: the window opens first and the
  // warning follows.
  if (history.TrailingBytes != 0) MessageBox(name + GetStr(StrHistoryDamaged), mfWarning | mfOKButton);
}
