#include "settings/qclanguage.h"

#include <iostream>
#include <map>

#include "logbook/langstrings.h"
#include "platform/pc/dosfiles.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"
#include "settings/deskoptions.h"

TQcLanguage& QcLanguage() {
  static TQcLanguage language;
  return language;
}

bool TQcLanguage::Load(unsigned language, std::string& error) {
  std::string fileName = QcLanguageFileName(language);
  if (!fileName.empty() && Read(fileName, error)) return true;
  if (fileName.empty()) std::cerr << "qc: language " << language << " is not one of 0..4; using QC.E\n";
  else if (fileName != "QC.E") std::cerr << "qc: " << fileName << ": " << error << "; using QC.E\n";
  if (fileName != "QC.E" && Read("QC.E", error)) return true;
  error = "QC.E: " + error;
  return false;
}

bool TQcLanguage::Read(const std::string& fileName, std::string& error) {
  if (!FileExists(fileName)) {
    error = "no language file";
    return false;
  }
  std::unique_ptr<TResourceFile> file = TResourceFile::Open(HostPath(fileName), 1024);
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
  TMessageBoxTexts boxTexts;
  for (int i = 0; i < 4; ++i) boxTexts.Titles[i] = GetStr(20 + i);
  boxTexts.OK = GetStr(10);
  boxTexts.Cancel = GetStr(11);
  boxTexts.Yes = GetStr(12);
  boxTexts.No = GetStr(13);
  SetMessageBoxTexts(boxTexts);
  Resources = std::move(file);
  return true;
}

bool TQcLanguage::RunDialog(const std::string& key, void* record) {
  std::unique_ptr<TDialog> dialog = Resources ? Resources->GetAs<TDialog>(key) : nullptr;
  if (!dialog || !Application) return false;
  if (record) dialog->SetData(record);
  uint16_t result = DeskTopOf()->ExecView(dialog.get());
  if (result == cmOK && record) dialog->GetData(record);
  return result == cmOK;
}
