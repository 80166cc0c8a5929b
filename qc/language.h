// The settings program's language file (QC.E .. QC.S): its numbered texts and the options
// dialog "UserOpt".
#pragma once

#include "logbook/ui/languagefile.h"

class TQcLanguage : public TLanguageFile {
 public:
  TQcLanguage() : TLanguageFile("QC") {}
};

TQcLanguage& QcLanguage();
