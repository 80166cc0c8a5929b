// The start-up and the end of the logbook program, in the order the program builds itself.
#include <iostream>

#include "graphics/screen.h"
#include "graphics/splash.h"
#include "language/langstrings.h"
#include "link/serial.h"
#include "logbook/divedef.h"
#include "logbook/logbook.h"
#include "logbook/ui/editorhooks.h"
#include "platform/pc/devicetable.h"
#include "platform/pc/display.h"
#include "platform/pc/term_graphics.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/standardfiles.h"
#include "platform/tv/register.h"
#include "print/printer.h"
#include "print/ui/screenprinterui.h"
#include "qd/app.h"
#include "qd/language.h"
#include "resources/lang/qd/texts.h"

namespace {

void RegisterProgramTypes() {
  RegisterDiveDefTypes();
  RegisterLogbookTypes();
  RegisterDiveEditorTypes();
}

}  // namespace

int RunLogbookProgram(const std::vector<std::string>& args) {
  RegisterProgramTypes();
  TPrinter printer(ScreenPrinterUi());
  printer.PrinterInit();
  TCommandLine commandLine = ParseCommandLine(args);
  if (commandLine.ShowHelp) {
    std::cout << (commandLine.ShowUsage ? CommandLineUsage() : CommandLineHelp());
    // The graphics qd would take here: asked of the terminal as at start, when there is one.
    std::cout << "\nGraphics screens: " << DescribeGraphicsChoice()
              << "\n(NEREOLOG_GRAPHICS=sixel|kitty|window|none chooses)\n";
    return FinishStandardOutput("qd", 0);
  }
  // The device table tells its problems on standard error before the screen is taken.
  DeviceTable();
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, commandLine.EgaMode);
  RegisterTvTypes();
  TDeskSettings settings;
  TStartFolder folder;
  folder.FirstStart = !FileExists(DeskFileName);
  folder.ShippedSample = DistributionFilePath(SampleLogbook);
  ReadDeskSettings(settings);
  if (TResult<> loaded = Language().Load(settings.Language); !loaded) {
    std::cerr << "qd: no language file can be read (" << loaded.Error()
              << "). Run qd in a directory that holds QD.E, such as an installed copy.\n";
    return 1;
  }
  TLink link;
  // Data terminal ready and the interrupt line of the configured port on.
  SetUpLink(link, TLinkProgram::Qd, settings.ComPort, commandLine.AltTransfer, commandLine.IrqOverride,
            commandLine.IrqNumber);
  SwitchOnModemControl(link);
  if (!commandLine.EgaMode)
    RunSplash(graphics,
              {GetStr(StrSplashPrompt), GetStr(StrSplashTitle), GetStr(StrSplashLine1), GetStr(StrSplashLine2)});
  // Graphics start-up leaves the screen in graphics mode; the application runs in text mode.
  LeaveGraphicsScreen(graphics);
  std::string kept;
  TResult<> settingsKept, viewKept;
  {
    TLogbookApp app(settings, commandLine, printer, link, graphics, folder);
    app.Run();
    // Still modified here: the input ended before anyone could answer the save question.
    kept = app.Files.KeepUnsavedChanges();
    // The settings go last, so that a full disk cannot stand between the user and the logbook;
    // a failure is shown while the screen is still there and said again once it is gone.
    settingsKept = WriteDeskSettings(settings);
    if (!settingsKept && !InputEnded())
      app.ShowError("\x03" + std::string(DeskFileName) + GetStr(StrNotSaved) + "\r" + settingsKept.Error());
    viewKept = app.KeepView();
    if (!viewKept && !InputEnded())
      app.ShowError("\x03" + std::string(ViewFileName) + GetStr(StrNotSaved) + "\r" + viewKept.Error());
  }
  ShutdownDisplay();
  std::cerr << kept;
  if (!settingsKept) std::cerr << "qd: the settings could not be kept: " << settingsKept.Error() << "\n";
  if (!viewKept) std::cerr << "qd: the view could not be kept: " << viewKept.Error() << "\n";
  return settingsKept && viewKept ? 0 : 1;
}
