// The language resource file of the logbook program (QD.E .. QD.S): its numbered texts, the
// field descriptors and choice lists of the dive fields, the month and weekday names, and the
// menu bar, status line and dialogs by key.
#pragma once

#include <memory>
#include <vector>

#include "language/formatsettings.h"
#include "language/ui/languagefile.h"
#include "logbook/divedef.h"

class TLanguage : public TLanguageFile {
 public:
  TLanguage() : TLanguageFile("QD") {}

  std::vector<std::unique_ptr<TDiveDefRec>> Defs;
  std::vector<const TDiveDefRec*> DefPointers;
  std::unique_ptr<TChoiceList> Lists[3][2];  // list 1..3, units 0..1

  // The choice list of a number (1..3) for the units setting.
  const TChoiceList* ChoiceList(int listNo, int units) const;
  // The month and weekday names of the loaded file into the program's formatting settings.
  void DateNamesInto(TFormatSettings& format) const;

  // The program's formatting settings (not owned), which the number, date and time fields of the
  // file's dialogs show and read with; the program sets them while it runs (without: the defaults).
  const TFormatSettings* Format = nullptr;

 protected:
  TResult<> ReadMore(TResourceFile& file) override;
  // The dive type and activities fields of the file's dialogs open the file's dialogs; its input
  // lines take the program's formatting settings.
  void PrepareDialog(TDialog& dialog) override;
};

// The program's language, loaded at start-up.
TLanguage& Language();

// The profile window's help, with a line above its last that names how the display shows
// graphics (TDisplay::GraphicsName: sixel, kitty, window, ...) and that NEREOLOG_GRAPHICS chooses.
std::string ProfileHelpText(const std::string& graphics);
