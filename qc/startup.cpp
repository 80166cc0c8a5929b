// The start-up and the end of the settings program, in the order the program builds itself.
#include <iostream>

#include "graphics/screen.h"
#include "graphics/splash.h"
#include "link/serial.h"
#include "platform/pc/devicetable.h"
#include "platform/pc/display.h"
#include "platform/rtl/standardfiles.h"
#include "platform/tv/register.h"
#include "qc/app.h"
#include "qc/qcinputs.h"
#include "qc/language.h"

int RunSettingsProgram(const std::vector<std::string>& args) {
  TQcCommandLine commandLine = ParseQcCommandLine(args);
  if (commandLine.ShowHelp) {
    std::cout << QcCommandLineUsage();
    return FinishStandardOutput("qc", 0);
  }
  TResult<TDeskOptions> read = ReadDeskOptions();
  if (!read) std::cerr << "qc: " << read.Error() << "\n";
  TDeskOptions options = read ? read.Value() : TDeskOptions{};
  RegisterTvTypes();
  RegisterQcTypes();
  if (TResult<> loaded = QcLanguage().Load(options.Language); !loaded) {
    std::cerr << "qc: no language file can be read (" << loaded.Error()
              << "). Run qc in a directory that holds QC.E, such as an installed copy.\n";
    return 1;
  }
  TLink link;
  SetUpLink(link, TLinkProgram::Qc, options.ComPort, commandLine.AltTransfer, commandLine.IrqOverride,
            commandLine.IrqNumber);
  SwitchOnModemControl(link);
  // The device table tells its problems on standard error before the screen is taken.
  DeviceTable();
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, commandLine.EgaMode);
  RunQcSplash(graphics);
  LeaveGraphicsScreen(graphics);
  {
    TSettingsApp app(options, commandLine, link);
    app.Run();
  }
  WriteDeskOptions(options);
  ShutdownDisplay();
  return 0;
}
