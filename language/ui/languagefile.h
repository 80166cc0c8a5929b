// A language resource file of the suite (QD.E .. QD.S, QC.E .. QC.S): its numbered texts become
// the program's strings and the message boxes' titles and buttons; its dialogs run by key.
// A program reads what else it needs from the file in ReadMore.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/result.h"
#include "platform/tv/helpwindow.h"
#include "platform/tv/resource.h"
#include "platform/tv/window.h"

// The file of a language number (0..4: E, F, D, I, S) for the prefix "QD" or "QC"; "" outside.
std::string LanguageFileName(const std::string& prefix, unsigned language);

class TLanguageFile {
 public:
  explicit TLanguageFile(std::string prefix) : Prefix(std::move(prefix)) {}
  virtual ~TLanguageFile() = default;

  // Opens the language file of the setting; a number outside 0..4 or a missing or damaged file
  // falls back to the English one with a message on standard error. A failure: no language file
  // can be read at all.
  TResult<> Load(unsigned language);

  std::unique_ptr<TResourceFile> Resources;
  // The language of the file that was read: the one asked for, or 0 (English) after a fall-back.
  unsigned Number = 0;
  // The help texts by help context ("Help"; none when the file has no such table).
  std::unique_ptr<THelpTexts> Help = std::make_unique<THelpTexts>();

  // An object of the file by key, or nullptr.
  template <class T>
  std::unique_ptr<T> Get(const std::string& key) {
    return Resources ? Resources->GetAs<T>(key) : nullptr;
  }
  // Runs the dialog of the key modally on the record; true exactly when it ended with OK (the
  // record is then taken back, or in any case with takeBackAlways). False also when the file
  // has no such dialog.
  bool RunDialog(const std::string& key, void* record, bool takeBackAlways = false);
  // The dialog of the key as RunDialog runs it, for a caller that adds to it first; nullptr when
  // the file has no such dialog.
  std::unique_ptr<TDialog> PreparedDialog(const std::string& key);

 protected:
  // What the program takes from the file besides its texts (which GetStr already gives); a
  // failure makes the file unusable.
  virtual TResult<> ReadMore(TResourceFile& file) {
    (void)file;
    return {};
  }
  // What the program gives a dialog of the file before it runs (for qd: the dialog runner of its
  // dive type and activities fields).
  virtual void PrepareDialog(TDialog& dialog) { (void)dialog; }

 private:
  TResult<> Read(const std::string& fileName);
  std::string Prefix;
};
