/*
 * Loads the logbook program's language file and hands its contents to the parts that show text.
 * Load picks the file and falls back to QD.E, while Read does the work: it installs the strings
 * first, then collects the dive field definitions and choice lists, and finally sets month names,
 * weekday names and message box texts from those strings. RunDialog and ChoiceList serve callers
 * from what was loaded.
 */
#include "shell/language.h"

#include <iostream>
#include <map>

#include "logbook/datefmt.h"
#include "logbook/langstrings.h"
#include "platform/pc/dosfiles.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"
#include "shell/desksettings.h"

TLanguage& Language() {
  static TLanguage language;
  return language;
}

bool TLanguage::Load(unsigned language, std::string& error) {
  std::string fileName = LanguageFileName("QD", language);
  if (!fileName.empty() && Read(fileName, error)) return true;
  if (fileName.empty()) std::cerr << "qd: language " << language << " is not one of 0..4; using QD.E\n";
  else if (fileName != "QD.E") std::cerr << "qd: " << fileName << ": " << error << "; using QD.E\n";
  // Also reached with an empty name, for a number outside 0..4. QD.E is not tried twice if it was
  // the file that failed.
  if (fileName != "QD.E" && Read("QD.E", error)) return true;
  error = "QD.E: " + error;
  return false;
}

bool TLanguage::Read(const std::string& fileName, std::string& error) {
  std::string host = HostPath(fileName);
  if (!FileExists(host)) {
    error = "no language file";
    return false;
  }
  std::unique_ptr<TResourceFile> file = TResourceFile::Open(host, 1024);
  if (!file || !file->Ok()) {
    error = file ? file->Error : "cannot be opened";
    return false;
  }
  std::unique_ptr<TStringList> strings = file->GetAs<TStringList>("Strings");
  if (!strings) {
    error = "no texts in the file";
    return false;
  }
  std::map<int, std::string> texts;
  for (const auto& [number, text] : strings->All()) texts[number] = text;
  SetLanguageStrings(std::move(texts));
  // A failed Read may have filled part of these, so the fallback to QD.E starts from empty lists.
  Defs.clear();
  DefPointers.clear();
  for (int i = 0; i < DiveFieldCount; ++i) {
    std::unique_ptr<TDiveDefRec> def = file->GetAs<TDiveDefRec>(DiveDefKey(i));
    if (!def) {
      error = DiveDefKey(i) + " is missing";
      return false;
    }
    // The raw pointer is taken before the move empties def; it stays valid because the record
    // itself does not move.
    DefPointers.push_back(def.get());
    Defs.push_back(std::move(def));
  }
  for (int list = 1; list <= 3; ++list)
    for (int units = 0; units <= 1; ++units) Lists[list - 1][units] = file->GetAs<TChoiceList>(ChoiceListKey(list, units));
  // Needs the strings installed above: months are texts 211 to 222, weekdays 31 to 37.
  for (int m = 1; m <= 12; ++m) SetMonthName(m, GetStr(210 + m));
  for (int d = 0; d < 7; ++d) SetWeekdayName(d, GetStr(31 + d));
  TMessageBoxTexts boxTexts;
  for (int i = 0; i < 4; ++i) boxTexts.Titles[i] = GetStr(20 + i);
  boxTexts.OK = GetStr(10);
  boxTexts.Cancel = GetStr(11);
  boxTexts.Yes = GetStr(12);
  boxTexts.No = GetStr(13);
  SetMessageBoxTexts(boxTexts);
  // Replaced only on success, so a failed Read leaves the previous resource file in place.
  Resources = std::move(file);
  return true;
}

const TChoiceList* TLanguage::ChoiceList(int listNo, int units) const {
  // Lists count from 1; any units value other than 1 selects the first variant.
  if (listNo < 1 || listNo > 3) return nullptr;
  return Lists[listNo - 1][units == 1 ? 1 : 0].get();
}

// With takeBackAlways the record is filled even after a cancel, though the result is still false.
bool TLanguage::RunDialog(const std::string& key, void* record, bool takeBackAlways) {
  std::unique_ptr<TDialog> dialog = Get<TDialog>(key);
  if (!dialog || !Application) return false;
  if (record) dialog->SetData(record);
  uint16_t result = DeskTopOf()->ExecView(dialog.get());
  if ((result == cmOK || takeBackAlways) && record) dialog->GetData(record);
  return result == cmOK;
}
