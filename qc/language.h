// The settings program's language file (QC.E .. QC.S): its numbered texts, the options dialog
// "UserOpt" and the help texts.
#pragma once

#include "language/ui/languagefile.h"

class TQcLanguage : public TLanguageFile {
 public:
  TQcLanguage() : TLanguageFile("QC") {}
};

TQcLanguage& QcLanguage();

// Help contexts: the settings window is the program's own (0); "UserOpt" carries its number in
// the layout. The "Help" table of the language files holds a text for each.
enum : uint16_t { hcQcOptions = 1010, hcQcHistory = 1011 };
