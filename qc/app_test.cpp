// The settings program as a user drives it: keys into the headless display, the real language
// file, and a simulated computer on COM2 that answers the link commands byte by byte.
#include "qc/app.h"

#include "platform/tv/helpwindow.h"
#include "qc/transferdialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "language/langstrings.h"
#include "link/receiver.h"
#include "link/testing.h"
#include "link/transfer.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/keys.h"
#include "platform/tv/commands.h"
#include "platform/tv/register.h"
#include "platform/tv/testing.h"
#include "qc/controls.h"
#include "qc/history.h"
#include "qc/historywindow.h"
#include "qc/language.h"
#include "resources/lang/qc/texts.h"
#include "tools/divesim/computer.h"
#include "tools/divesim/image_builder.h"

namespace {

namespace fs = std::filesystem;

class QcApp : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a parameterized test's name holds a "/"
    Dir = fs::temp_directory_path() / ("qc_app_test_" + std::to_string(getpid()) + "_" + name);
    fs::create_directories(Dir);
    fs::copy_file(QC_LANGUAGE_FILE, Dir / "QC.E", fs::copy_options::overwrite_existing);
    Keep = fs::current_path();
    fs::current_path(Dir);
    Display = &UseHeadlessDisplay();
    RegisterTvTypes();
    TResult<> loaded = QcLanguage().Load(0);
    ASSERT_TRUE(loaded) << loaded.Error();
    Scenario.Model = 0xF2;
    Scenario.Serial = 0x2C1B0A;
  }
  void TearDown() override {
    App.reset();
    Display->Feeder = nullptr;
    fs::current_path(Keep);
    fs::remove_all(Dir);
    LinkFixture::TearDown();
  }
  // A computer with the scenario's memory and these settings bytes.
  void Connect(uint8_t units = 0x00, uint8_t pressure = 60) {
    TComputerMemory memory = BuildMemory(Scenario);
    memory[UnitModeAddress] = units;
    memory[PressureSettingAddress] = pressure;
    memory[AdjustSettingAddress] = 26;
    memory[PpO2LimitAddress] = 4;
    memory[StatusByteAddress] = 0;
    SetChecksum(memory);
    Computer = std::make_unique<TSimComputer>(memory);
    Computer->Pages[3][0x00] = 1;  // not empty
    Line.Reply = [this](uint8_t c) { return Computer->Receive(c); };
  }
  void Start() { App = std::make_unique<TSettingsApp>(Options, TQcCommandLine{}, Link); }
  // The computer sends its memory once the transfer dialog has opened the link.
  void SendMemoryOnTransfer() {
    Display->Feeder = [this, waits = 0](THeadlessDisplay& d) mutable {
      if (Sent) return;
      // Until the dialog has opened the link, a few harmless events keep the input going.
      if (!Link.State.HandlerInstalled) {
        if (++waits < 20) d.PushMouse(deMouseUp, 0, 0, 0);
        return;
      }
      Sent = true;
      // The line status that the receive handler reads with each byte: data ready, no error.
      Link.State.LastStatus = 0x61;
      DownloadReceiverStep(Link, 0xAA);
      DownloadReceiverStep(Link, 0x00);
      for (size_t i = 0; i < MemoryImageLength; ++i) DownloadReceiverStep(Link, Computer->Memory[i]);
      d.PushMouse(deMouseUp, 0, 0, 0);  // one more event for the dialog to see the end
    };
  }
  THistory History() { return ReadHistory(HistoryFileName(Scenario.Serial)).Value(); }

  fs::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
  TDeskOptions Options;
  TScenario Scenario = DemoScenario();
  std::unique_ptr<TSimComputer> Computer;
  std::unique_ptr<TSettingsApp> App;
  bool Sent = false;
  bool Shown = false;
};

TEST_F(QcApp, StartsWithTheButtonsAndOnlyTheReadCommands) {
  Start();
  App->Run();
  EXPECT_TRUE(CommandEnabled(cmReadByTransfer));
  EXPECT_TRUE(CommandEnabled(cmReadDirect));
  EXPECT_TRUE(CommandEnabled(cmOptions));
  EXPECT_FALSE(CommandEnabled(cmWriteSettings));
  EXPECT_FALSE(CommandEnabled(cmShowHistory));
  TRect r = App->Window->GetBounds();
  EXPECT_EQ(r.B.X - r.A.X, 70);
  EXPECT_EQ(r.B.Y - r.A.Y, 13);
  EXPECT_TRUE(Display->Shows("Dive computer settings"));
  EXPECT_TRUE(Display->Shows("Options"));
  EXPECT_FALSE(Display->Shows("Counter"));  // no controls before a read
  EXPECT_EQ(Display->Row(24).substr(68, 5), "V 1.6");
}

TEST_F(QcApp, DirectReadShowsTheModelsControlsAndLogsTheRecord) {
  const struct {
    uint8_t Model;
    bool Mode, Pressure, Oxygen;
  } cases[] = {{0xF2, true, true, true}, {0x2B, true, false, false}, {0x2E, false, false, false}};
  for (const auto& c : cases) {
    Scenario.Model = c.Model;
    Connect(0x01, 39);
    Start();
    Display->PushKey(kbAltD);
    App->Run();
    EXPECT_EQ(App->Model, c.Model);
    EXPECT_EQ(Display->Shows("Mode"), c.Mode) << int(c.Model);
    EXPECT_EQ(Display->Shows("Adjustment"), c.Pressure) << int(c.Model);
    EXPECT_EQ(Display->Shows("1.40 bar"), c.Oxygen) << int(c.Model);
    EXPECT_TRUE(Display->Shows("Counter"));
    if (c.Pressure) {
      EXPECT_TRUE(Display->Shows("580 psi"));  // imperial: 39 bytes is position 2
    }
    EXPECT_TRUE(CommandEnabled(cmShowHistory));
    EXPECT_FALSE(CommandEnabled(cmWriteSettings));  // writing needs a read by transfer
    App.reset();
  }
  EXPECT_EQ(History().Records.size(), 3u);
}

TEST_F(QcApp, NoAnswerReportsAndKeepsTheLastSettings) {
  Connect();
  Computer->NoAnswer = true;
  Start();
  Display->PushKey(kbAltD);
  Display->Feeder = [this](THeadlessDisplay&) { Shown = Display->Shows("No valid answer"); };
  App->Run();
  EXPECT_TRUE(Shown);
  EXPECT_FALSE(App->SettingsValid);
  EXPECT_FALSE(CommandEnabled(cmShowHistory));
  EXPECT_FALSE(History().Exists);
}

TEST_F(QcApp, AComputerThatGivesNoSerialNumberGetsNoHistoryFile) {
  // What a garbled line once read: serial number 0. Neither read makes 000000.HST.
  Scenario.Serial = 0;
  for (ushort key : {kbAltD, kbAltR}) {
    Connect();
    Start();
    if (key == kbAltR) SendMemoryOnTransfer();
    Sent = Shown = false;
    Display->PushKey(key);
    Display->Feeder = [this, feed = Display->Feeder](THeadlessDisplay& d) {
      if (feed) feed(d);
      if (!Display->Shows("gave no serial")) return;
      Shown = true;
      d.PushKey(kbEnter);
    };
    App->Run();
    EXPECT_TRUE(App->SettingsValid) << key;
    EXPECT_TRUE(Shown) << key;
    EXPECT_FALSE(CommandEnabled(cmShowHistory)) << key;
    EXPECT_FALSE(fs::exists("000000.HST")) << key;
    App.reset();
  }
}

TEST_F(QcApp, AMissingPortDeviceIsNamedForBothReads) {
  ComPort(1)->Close();
  setenv("NEREOLOG_COM2", "/nonexistent/tty", 1);
  Start();
  int shown = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (!Display->Shows("/nonexistent/tty")) return;
    ++shown;
    if (shown == 1) d.PushKey(kbEnter);
    if (shown == 1) d.PushKey(kbAltR);
    if (shown == 2) d.PushKey(kbEnter);
  };
  Display->PushKey(kbAltD);
  App->Run();
  unsetenv("NEREOLOG_COM2");
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(App->SettingsValid);
}

TEST_F(QcApp, ReadByTransferThenWriteTheChangedSettingsAndListBoth) {
  Connect();
  Start();
  SendMemoryOnTransfer();
  Display->PushKey(kbAltR);
  App->Run();
  ASSERT_TRUE(App->SettingsValid) << Display->Dump();
  EXPECT_EQ(App->SerialNumber, Scenario.Serial);
  EXPECT_TRUE(Display->Shows("60 bar"));
  EXPECT_TRUE(CommandEnabled(cmWriteSettings));
  EXPECT_TRUE(History().Exists);
  EXPECT_TRUE(History().Records.empty());  // a read by transfer only makes sure the file is there

  // Pressure two steps up, then write: the computer sends its memory and takes the settings.
  SendMemoryOnTransfer();
  Sent = false;
  Computer->ExpectWakeUp();
  Display->PushKey(kbAltP);
  Display->PushText("++");
  Display->PushKey(kbAltW);
  Display->Feeder = [this, feed = Display->Feeder](THeadlessDisplay& d) {
    feed(d);
    if (Display->Shows("The settings were written")) Shown = true;
  };
  App->Run();
  EXPECT_TRUE(Shown);  // the write is confirmed
  EXPECT_EQ(Computer->Memory[PressureSettingAddress], 70);
  EXPECT_EQ(Computer->Pages[2][0xC0], 70 & 15);
  EXPECT_EQ(Computer->Memory[PpO2LimitAddress], 4);
  EXPECT_FALSE(CommandEnabled(cmWriteSettings));
  ASSERT_EQ(History().Records.size(), 1u);
  EXPECT_EQ(History().Records[0].PressureSetting, 70);

  Display->PushKey(kbAltH);
  App->Run();
  EXPECT_TRUE(Display->Shows("History 0A1B2C-F"));
  EXPECT_TRUE(Display->Shows("   70 bar"));
  EXPECT_TRUE(Display->Shows("│ 1.40 ")) << Display->Dump();  // the oxygen column whole
}

TEST_F(QcApp, AnotherComputerSendingForTheWriteGetsNothingAndIsNotLogged) {
  Connect();
  Start();
  SendMemoryOnTransfer();
  Display->PushKey(kbAltR);
  App->Run();
  ASSERT_TRUE(CommandEnabled(cmWriteSettings));

  // The diver now puts another computer into transfer mode.
  Computer->Memory[SerialNumberAddress] ^= 0x40;
  SetChecksum(Computer->Memory);
  SendMemoryOnTransfer();
  Sent = false;
  Line.Written.clear();
  Display->PushKey(kbAltW);
  Display->Feeder = [this, feed = Display->Feeder](THeadlessDisplay& d) {
    feed(d);
    if (Display->Shows("not the dive computer")) Shown = true;
  };
  App->Run();
  EXPECT_TRUE(Shown);
  EXPECT_FALSE(CommandEnabled(cmWriteSettings));
  EXPECT_FALSE(CommandEnabled(cmShowHistory));
  EXPECT_TRUE(Line.Written.empty());  // no command went to that computer
  EXPECT_TRUE(History().Records.empty());
}

TEST_F(QcApp, F1ShowsTheHelpOfTheWindowAndOfTheOptionsDialog) {
  Start();
  TScreenSteps steps = {
      {"F1 Help", {kbF1}},
      {"The settings of the dive computer", {kbEsc, kbAltO, kbF1}},
      {"Serial port: the COM port", {kbEsc}},
      {"A new language", {kbEsc}},
  };
  size_t taken = 0, all = steps.size();
  Display->Feeder = KeysWhenShown(std::move(steps), taken);
  App->Run();
  EXPECT_EQ(taken, all) << Display->Dump();
}

TEST_F(QcApp, OptionsDialogChangesThePaletteAtOnceAndTheFileAtTheEnd) {
  Start();
  // The colours cluster by its hot key, two items down, then OK (the default button).
  Display->PushKey(kbAltO);
  Display->PushKey(kbAltC);
  Display->PushKey(kbDown);
  Display->PushKey(kbDown);
  Display->PushKey(kbEnter);
  App->Run();
  EXPECT_EQ(Options.ColorSet, 2);
  EXPECT_EQ(App->AppPalette, 2);
  EXPECT_EQ(Options.ComPort, 1);
  // Cancel keeps the options.
  Display->PushKey(kbAltO);
  Display->PushKey(kbAltP);
  Display->PushKey(kbUp);
  Display->PushKey(kbEsc);
  App->Run();
  EXPECT_EQ(Options.ComPort, 1);
}

TEST_F(QcApp, WriteHookRefusesAnotherComputerAndTellsTheFlags) {
  // A fresh computer for each case, the image as it sent it, the window's settings from it.
  auto write = [this](const std::function<void(TSimComputer&)>& change, bool otherSerial = false) {
    Connect();
    change(*Computer);
    std::copy(Computer->Memory.begin(), Computer->Memory.end(), Link.Image.Bytes.begin());
    if (otherSerial) Link.Image[SerialNumberAddress] ^= 1;
    Computer->ExpectWakeUp();
    Line.Written.clear();
    Link.State.TimeoutFlag = false;
    return App->WriteHook();
  };
  Start();
  App->SerialNumber = Scenario.Serial;
  App->SettingsValid = true;
  EXPECT_EQ(write([](TSimComputer&) {}, true), WriteOtherComputer);
  EXPECT_TRUE(Line.Written.empty());  // not a byte to the other computer
  EXPECT_EQ(write([](TSimComputer& c) { c.Memory[StatusByteAddress] = 0x01; }), WriteWarning);
  EXPECT_EQ(write([](TSimComputer& c) { c.Pages[3][0x00] = 0; }), WriteEmpty);
  EXPECT_EQ(write([](TSimComputer&) {}), TransferDone);
  EXPECT_FALSE(Line.Written.empty());
}

// Each language file, loaded as the Language setting picks it: the options dialog matching its
// record, and every text fitting the place the window, the listing and the boxes give it.
class QcLanguageFile : public QcApp, public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr const char* Letters = "EFDIS";
  void LoadThisLanguage() {
    std::string name = std::string("QC.") + GetParam();
    fs::copy_file(fs::path(QC_LANGUAGE_FILE).parent_path() / name, name, fs::copy_options::overwrite_existing);
    if (name != "QC.E") fs::remove("QC.E");  // no falling back to English unnoticed
    TResult<> loaded = QcLanguage().Load(static_cast<unsigned>(std::string(Letters).find(GetParam())));
    ASSERT_TRUE(loaded) << loaded.Error();
  }
};

// The columns of the listing: where the header has its bars the lines have them.
std::vector<size_t> BarColumns(const std::string& line) {
  std::vector<size_t> bars;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '\xB3') bars.push_back(i);
  return bars;
}

TEST_P(QcLanguageFile, HasTheOptionsDialogOnItsRecordAndTextsThatFit) {
  LoadThisLanguage();
  std::unique_ptr<TDialog> options = QcLanguage().Get<TDialog>("UserOpt");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->DataSize(), TDeskOptions::RecordSize);
  EXPECT_EQ(options->HelpCtx, hcQcOptions);
  ExpectDialogTextsFit(*options, "UserOpt");

  // Help for the window, the options and the history, each on one screen within the help
  // window's frame; the status line's key beside Alt-X and left of the version.
  EXPECT_EQ(QcLanguage().Help->All().size(), 3u);
  for (uint16_t context : {uint16_t{0}, uint16_t{hcQcOptions}, uint16_t{hcQcHistory}}) {
    std::vector<std::string> lines = SplitLines(QcLanguage().Help->Get(context));
    EXPECT_GT(lines.size(), 2u) << context;
    EXPECT_LE(lines.size(), 21u) << context;
    for (const std::string& line : lines) EXPECT_LE(CStrLen(line), 76) << context << ": " << line;
  }
  EXPECT_FALSE(GetStr(StrHelpTitle).empty());
  EXPECT_LE(CStrLen("~Alt-X~ Exit") + 2 + CStrLen(GetStr(StrHelpKey)) + 2, 68);

  // The settings window with every control a model can have; Alt+X is the status line's.
  TSettingsWindow window;
  window.BuildControls(0xF2);
  for (const std::string& text : ExpectDialogTextsFit(window, "settings window"))
    EXPECT_NE(HotKey(text), 'X') << text;
  window.ForEach([](TView* v) {
    if (auto* counter = dynamic_cast<TCounterDisplay*>(v)) {
      EXPECT_LE(CStrLen(counter->Caption), counter->Size.X) << counter->Caption;
    }
    // The words at the ends of the adjustment bar stand under its ends.
    if (auto* adjust = dynamic_cast<TAdjustControl*>(v)) {
      EXPECT_EQ(GetStr(StrAdjustmentScale).size(), static_cast<size_t>(adjust->Size.X)) << GetStr(StrAdjustmentScale);
    }
  });

  // The listing: its title within the window, the header's columns on the lines' columns for
  // every kind of model and both units, the unit and mode names whole.
  EXPECT_LE(StripTilde(GetStr(StrHistoryButton)).size() + std::string(" 0A1B2C-F").size() + 4, 66u)
      << GetStr(StrHistoryButton);
  THistoryTexts texts = LanguageHistoryTexts();
  for (const std::string& unit : {texts.Metric, texts.Imperial}) EXPECT_LE(unit.size(), 9u) << unit;
  for (const std::string& mode : {texts.ModeOn, texts.ModeOff}) EXPECT_LE(mode.size(), 6u) << mode;
  for (uint8_t model : {0xF2, 0x2B, 0x2E}) {
    std::string header = HistoryHeader(model, texts);
    for (uint16_t units : {0, 1}) {
      TComputerSettings record;
      record.UnitSystem = units;
      record.ModeSwitch = units;
      std::string line = HistoryLine(TFormatSettings(), record, model, texts);
      EXPECT_EQ(BarColumns(header), BarColumns(line)) << int(model) << "\n" << header << "\n" << line;
      EXPECT_EQ(header.size(), line.size()) << int(model) << "\n" << header << "\n" << line;
    }
  }

  // Messages within the 40 x 9 message box; the transfer dialog's text above its progress
  // bar (on the dialog's line 6, the text starting on line 1).
  const int BoxWidth = 35, BoxRows = 4;
  for (int n : {111, 143, 158, 159, 161, StrSettingsWritten, StrNoSerialNumber}) {
    EXPECT_FALSE(GetStr(n).empty()) << n;
    EXPECT_LE(WrapText(GetStr(n), BoxWidth).size(), BoxRows) << n << ": " << GetStr(n);
  }
  EXPECT_LE(WrapText(HistoryFileName(0x2C1B0A) + GetStr(StrHistoryDamaged), BoxWidth).size(), BoxRows)
      << GetStr(StrHistoryDamaged);
  const int TransferWidth = 38, LinesAboveBar = 5;
  for (int n : {150, 151}) {
    for (int after : {StrTransferWaiting, StrQcReceiving})
      EXPECT_LE(WrapText(GetStr(n) + GetStr(after), TransferWidth).size(), LinesAboveBar) << n << ": " << GetStr(after);
    EXPECT_LE(CStrLen(GetStr(n == StrReadPrompt ? StrReadButton : StrWriteButton)) + 4, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, QcLanguageFile, ::testing::Values("E", "F", "D", "I", "S"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
