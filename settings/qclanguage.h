// The settings program's language file (QC.E .. QC.S): its numbered texts and the options
// dialog "UserOpt".
#pragma once

#include <memory>
#include <string>

#include "platform/tv/resource.h"

class TQcLanguage {
 public:
  // Opens the language file of the setting; a number outside 0..4 or a missing file falls back
  // to QC.E with a note on standard error. False (with the reason) when none can be read.
  bool Load(unsigned language, std::string& error);
  // Runs the dialog of the key modally on the record; true when it ended with OK (the record
  // is then taken back). False also when the file has no such dialog.
  bool RunDialog(const std::string& key, void* record);

  std::unique_ptr<TResourceFile> Resources;

 private:
  bool Read(const std::string& fileName, std::string& error);
};

TQcLanguage& QcLanguage();
