// The language resource file of the logbook program (QD.E .. QD.S): its numbered texts, the
// field descriptors and choice lists of the dive fields, the month and weekday names, and the
// menu bar, status line and dialogs by key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logbook/divedef.h"
#include "platform/tv/resource.h"

class TDialog;

class TLanguage {
 public:
  // Opens the language file of the setting; a number outside 0..4 or a missing file falls back
  // to QD.E with a message on standard error. False (with the reason) when no language file can
  // be read at all.
  bool Load(unsigned language, std::string& error);

  std::unique_ptr<TResourceFile> Resources;
  std::vector<std::unique_ptr<TDiveDefRec>> Defs;
  std::vector<const TDiveDefRec*> DefPointers;
  std::unique_ptr<TChoiceList> Lists[3][2];  // list 1..3, units 0..1

  // The choice list of a number (1..3) for the units setting.
  const TChoiceList* ChoiceList(int listNo, int units) const;
  // An object of the file by key, or nullptr.
  template <class T>
  std::unique_ptr<T> Get(const std::string& key) {
    return Resources ? Resources->GetAs<T>(key) : nullptr;
  }
  // Runs the dialog of the key modally on the record; true exactly when it ended with OK (the
  // record is then taken back, or in any case with takeBackAlways). False also when the file
  // has no such dialog.
  bool RunDialog(const std::string& key, void* record, bool takeBackAlways = false);

 private:
  bool Read(const std::string& fileName, std::string& error);
};

// The program's language, loaded at start-up.
TLanguage& Language();
