/*
 * Runs the installation dialogue on the console and carries out the answers. RunInstaller asks for
 * language, target directory and port in that order, as the later texts are shown in the chosen
 * language and the settings files need all three answers. Esc at a prompt leads to Abort, while a
 * target that cannot be made or a failed copy leads to Fail, which lists the problems. Once the
 * port is known, WriteSettingsFiles stores the answers, and the distribution is copied after that.
 */
#include "install/installer.h"

#include <string>

#include "desk/qc_dsk.h"
#include "desk/qd_dsk.h"
#include "install/installtexts.h"
#include "install/lineinput.h"
#include "install/targetdir.h"
#include "platform/rtl/runerror.h"

namespace {

constexpr const char* DefaultDirectory = "C:\\NEREOLOG";

void WriteLine(TConsole& console, std::string_view text) {
  console.Write(std::string(text));
  console.NewLine();
}

int Abort(TConsole& console, int language) {
  console.NewLine();
  WriteLine(console, TextOf(AbortMessages, language));
  return 0;
}

// Problems that stop the installation: each one said, then the abort message.
int Fail(TConsole& console, int language, const std::vector<std::string>& problems) {
  console.NewLine();
  for (const std::string& problem : problems) WriteLine(console, problem);
  WriteLine(console, TextOf(AbortMessages, language));
  return 1;
}

void WriteSettingsFiles(const std::string& target, int language, int port) {
  TDeskSettings desk;
  desk.FileName = "NONAME.LOG";
  desk.ComPort = static_cast<uint16_t>(port);
  desk.NewDivesOnly = 1;
  desk.Printer = TPrinterSettings{};
  desk.Units = 0;
  desk.Language = static_cast<uint16_t>(language);
  desk.ColorSet = 0;
  // As QC.DSK's, a failure ends the installer with a run-time error.
  const std::string deskPath = JoinPath(target, DeskFileName);
  if (TResult<> written = WriteDeskSettings(desk, deskPath); !written) RunError(101, deskPath, written.Error());

  TDeskOptions options;
  options.ComPort = static_cast<uint16_t>(port);
  options.Language = static_cast<uint16_t>(language);
  options.ColorSet = 0;
  options.Spare = 0;
  WriteDeskOptions(options, JoinPath(target, DeskOptionsFileName));
}

}  // namespace

int RunInstaller(TConsole& console, const TInstallSource& source) {
  console.ClearScreen();
  for (std::string_view prompt : LanguagePrompts) WriteLine(console, prompt);
  char languageKey = ChooseKey(console, std::string(LanguageKeys), false);
  // No language is chosen yet, so index 0 makes the abort message English.
  if (languageKey == 0) return Abort(console, 0);
  // The position of the key in LanguageKeys is the language index: D gives 2, German. ChooseKey
  // returns 0 or a key of this set, so the search finds one.
  const int language = static_cast<int>(LanguageKeys.find(languageKey));

  WriteLine(console, TextOf(DirectoryPromptFirstLines, language));
  WriteLine(console, TextOf(DirectoryPromptSecondLines, language));
  console.NewLine();
  std::string typed = DefaultDirectory;
  // The default already stands in the field, so Enter at once accepts it.
  if (!EditLine(console, typed)) return Abort(console, language);
  const std::string target = TargetDirectory(typed);
  // C:\NEREOLOG stands for a folder of the host: the user sees which before anything is written.
  WriteLine(console, std::string(TextOf(TargetFolderLines, language)) + target);
  // An empty string means success; otherwise the text is the reason that Fail shows.
  if (std::string problem = MakeTargetDirectory(target); !problem.empty())
    return Fail(console, language, {problem});
  console.NewLine();

  console.Write(std::string(TextOf(PortPrompts, language)));
  char portKey = ChooseKey(console, "1234", true);
  if (portKey == 0) return Abort(console, language);
  // Ports are stored counting from 0: key 1 gives 0, key 4 gives 3.
  const int port = portKey - '1';
  console.NewLine();

  WriteSettingsFiles(target, language, port);
  console.NewLine();

  // This host runs one build of the programs, the one of a processor of the 80386 class.
  std::vector<std::string> failures = CopyDistribution(source, target);
  if (!failures.empty()) return Fail(console, language, failures);

  console.NewLine();
  WriteLine(console, TextOf(ProtectedModeMessages, language));
  WriteLine(console, TextOf(SuccessMessages, language));
  console.NewLine();
  return 0;
}
