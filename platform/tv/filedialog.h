// The standard file dialog: a name input line with a history list, the list of the files that
// match the wildcard and of the directories, an information line about the focused entry, and
// an accept and a cancel button. Typing a wildcard shows the files it matches; choosing a
// directory enters it; choosing a file (or a new name) ends the dialog with the accept
// button's command (cmFileOpen). All labels come from the program; the information line is
// made by TFileDialogTexts::Info (by default: date, time and size, or " Directory").
//
//   TFileDialogTexts texts;  texts.Title = ...; texts.Accept = "~O~pen"; ...
//   TFileDialog dialog("*.LOG", texts, 100);
//   if (Application->ExecuteDialog(&dialog, nullptr) != cmCancel) name = dialog.GetFileName();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/dosfiles.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

struct TFileDialogTexts {
  std::string Title = "Open a file";
  std::string NameLabel = "~N~ame";
  std::string FilesLabel = "~F~iles";
  std::string Accept = "~O~pen";
  std::string Cancel = "Cancel";
  uint16_t AcceptCommand = cmFileOpen;
  // The information line for an entry of the list.
  std::function<std::string(const TDirEntry&)> Info;
};

// " dd.mm.yyyy    hh:mm  <size in 9 columns>" or " Directory".
std::string DefaultFileInfo(const TDirEntry& entry);

class TFileList : public TListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* vScrollBar);
  std::vector<TDirEntry> Entries;  // shown in this order; directories end with "/"
  void ReadDirectory(const std::string& directory, const std::string& wildCard);
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  const TDirEntry* FocusedEntry() const;

 private:
  TStrCollection Names{20, 20};
};

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }
  std::string DirectoryLine;
  TDirEntry Entry;
  bool HasEntry = false;
  std::function<std::string(const TDirEntry&)> Info;
  void Draw() override;
  const TPalette& GetPalette() const override;
};

class TFileDialog : public TDialog {
 public:
  // The name line starts with `name` when one is given (a name to save under), else with the
  // wildcard; the list's first entry (".." in a folder without such files) does not replace it.
  TFileDialog(const std::string& wildCard, const TFileDialogTexts& texts, uint8_t historyId,
              const std::string& name = "");

  std::string WildCard;
  std::string Directory;  // host directory shown
  TInputLine* FileName;
  TFileList* FileList;
  TFileInfoPane* InfoPane;
  uint16_t AcceptCommand;

  // The full host name of what the input line names.
  std::string GetFileName() const;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  // Shows another directory (and wildcard).
  void ReadDirectory();

 private:
  std::string WithDefaultExtension(const std::string& name) const;
};
