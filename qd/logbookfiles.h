// The file commands of the logbook program (start-up open, New, Open, Save, Save As), apart from
// the boxes and dialogs they show, which the application supplies through TFileCommandsUi.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desk/qd_dsk.h"
#include "logbook/logbook.h"
#include "platform/rtl/dosfiles.h"
#include "qd/boxesui.h"

// The boxes and the file dialog, and what the list and the name view show.
class TFileCommandsUi : public TBoxesUi {
 public:
  // The dive list shows this logbook (nullptr: an empty list) and focuses the item.
  virtual void ShowLogbook(TLogbook* logbook, int focusIndex) = 0;
  // The logbook's name changed: the name view redraws.
  virtual void NameChanged() = 0;
  // Two dives of the logbook have the same date and start time (met while a dive was sorted in).
  virtual void TellOfTwinDives() = 0;
};

class TLogbookFiles {
 public:
  TLogbookFiles(TDeskSettings& settings, TFileCommandsUi& ui) : Settings(settings), Ui(ui) {}

  // The complete logbook (the selection filter shows another one while it is active).
  std::unique_ptr<TLogbook> Logbook;
  bool Modified = false;
  // The distribution's sample logbook ("" for none): opened, it is read only (qd/firstrun.h).
  std::string ShippedSample;

  void OpenAtStartup();
  // False when the logbook stays: the save question was cancelled or its save did not happen.
  bool New();
  void Open();
  // cmCancel when the user cancelled a name dialog or the file could not be written (the
  // logbook then stays modified); another answer otherwise.
  uint16_t Save();
  uint16_t SaveAs();

  // Asks whether to save a modified logbook; false when the user cancelled or the save did not
  // happen (its name dialog cancelled, the file not written): the command that asked stops then.
  bool SaveQuestion();
  // The text of a message about the current file: character 3, name and extension, the string.
  std::string AboutFile(int stringNumber) const;

  // When the program ends with no one left to answer the save question (its input ended, a
  // termination signal), a modified logbook goes to its recovery file beside it; the logbook
  // file stays as last saved. "" when there was nothing to keep, else a line for standard error
  // that says where the changes went or why they could not be kept.
  std::string KeepUnsavedChanges();
  // At the start: a recovery file newer than the logbook (beside it) is told of by its name.
  void TellOfRecovery();

 private:
  uint16_t Write();
  // Writes QD.DSK; a failure is told, and the program goes on.
  void KeepSettings();
  // The file of FileName as just read becomes the logbook; one that could not be read is told
  // with its reason, and an empty logbook takes its place.
  void TakeRead(TResult<std::unique_ptr<TLogbook>> read);
  // The logbook becomes the current one; it tells of twin dives through the UI.
  void Take(std::unique_ptr<TLogbook> logbook);
  void NewEmptyLogbook();
  // QD.DSK cannot keep a name longer than 79 characters: the user learns that this logbook
  // will not open by itself at the next start.
  void TellIfNameNotKept();

  TDeskSettings& Settings;
  TFileCommandsUi& Ui;
  // After an Open that could not read its file, FileName still names it (so the next start
  // tries again), but Save asks for a name instead of writing over that file.
  bool SaveNeedsName = false;
  // The logbook is the distribution's sample: Save asks for a name and offers the sample's in
  // the working directory, where its recovery file goes too.
  bool ReadOnly = false;
  std::string RecoveryFile() const;
  // The logbook file as this program last read or wrote it: a save over a file that another
  // program (a second qd, qdlog) has saved since then asks first.
  std::string KnownFile;
  TFileStamp KnownStamp;
  void RememberFile();
};

constexpr const char* UnnamedLogbook = "NONAME.LOG";

// The recovery file of a logbook: its extension replaced by REC ("DIVES.LOG" -> "DIVES.REC"), by
// RE1 for a logbook that itself is named .REC, so it is never the logbook's own name.
std::string RecoveryName(const std::string& logbookName);
