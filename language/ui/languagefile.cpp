/*
 * Loads a language file and spreads its contents: texts to GetStr, titles and buttons to the
 * message boxes, help and dialogs to the object itself. Load picks the file and falls back to
 * English, while Read does the work for one file. RunDialog needs a successful Load before it,
 * since without Resources it finds no dialog.
 */
#include "language/ui/languagefile.h"

#include <iostream>
#include <map>

#include "language/langstrings.h"
#include "platform/rtl/dosfiles.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

std::string LanguageFileName(const std::string& prefix, unsigned language) {
  // The position is the language number: 2 gives "QD.D" for the prefix "QD".
  static const char letters[] = "EFDIS";
  if (language > 4) return "";
  return prefix + "." + letters[language];
}

TResult<> TLanguageFile::Load(unsigned language) {
  const std::string english = Prefix + ".E";
  const std::string program = Prefix == "QD" ? "qd" : "qc";
  std::string fileName = LanguageFileName(Prefix, language);
  // Set before any attempt, so a fall-back leaves 0, the number of English.
  Number = 0;
  if (fileName.empty()) {
    std::cerr << program << ": language " << language << " is not one of 0..4; using " << english << "\n";
  } else if (TResult<> read = Read(fileName)) {
    Number = language;
    return {};
  } else if (fileName == english) {
    return Failure(english + ": " + read.Error());
  } else {
    std::cerr << program << ": " << fileName << ": " << read.Error() << "; using " << english << "\n";
  }
  TResult<> read = Read(english);
  if (!read) return Failure(english + ": " + read.Error());
  return {};
}

TResult<> TLanguageFile::Read(const std::string& fileName) {
  std::string host = DataFilePath(fileName);
  if (!FileExists(host)) return Failure("no language file");
  TResult<std::unique_ptr<TResourceFile>> opened = TResourceFile::Open(host, 1024);
  if (!opened) return Failure(opened.Error());
  std::unique_ptr<TResourceFile> file = std::move(opened).Value();
  std::unique_ptr<TStringList> strings = file->GetAs<TStringList>("Strings");
  if (!strings) return Failure("no texts in the file");
  std::map<int, std::string> texts;
  for (const auto& [number, text] : strings->All()) texts[number] = text;
  // The texts go in before ReadMore, which may already call GetStr. If ReadMore then fails, they
  // stay replaced until another Read, such as that of the English file, sets its own.
  SetLanguageStrings(std::move(texts));
  if (TResult<> more = ReadMore(*file); !more) return more;
  Help = file->GetAs<THelpTexts>("Help");
  if (!Help) Help = std::make_unique<THelpTexts>();
  TMessageBoxTexts boxTexts;
  for (int i = 0; i < 4; ++i) boxTexts.Titles[i] = GetStr(StrWarningTitle + i);
  boxTexts.OK = GetStr(StrOK);
  boxTexts.Cancel = GetStr(StrCancel);
  boxTexts.Yes = GetStr(StrYes);
  boxTexts.No = GetStr(StrNo);
  SetMessageBoxTexts(boxTexts);
  // Taken over last, so a failed Read leaves the earlier Resources in place.
  Resources = std::move(file);
  return {};
}

std::unique_ptr<TDialog> TLanguageFile::PreparedDialog(const std::string& key) {
  std::unique_ptr<TDialog> dialog = Get<TDialog>(key);
  if (dialog) PrepareDialog(*dialog);
  return dialog;
}

bool TLanguageFile::RunDialog(const std::string& key, void* record, bool takeBackAlways) {
  std::unique_ptr<TDialog> dialog = PreparedDialog(key);
  if (!dialog || !Application) return false;
  if (record) dialog->SetData(record);
  uint16_t result = DeskTopOf()->ExecView(dialog.get());
  // With takeBackAlways the record receives the entries after a cancel too, yet the result still
  // tells OK from the rest.
  if ((result == cmOK || takeBackAlways) && record) dialog->GetData(record);
  return result == cmOK;
}
