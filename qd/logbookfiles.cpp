#include "qd/logbookfiles.h"

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/updatelock.h"
#include "platform/tv/commands.h"
#include "qd/firstrun.h"
#include "resources/lang/qd/texts.h"

namespace {
bool IsUnnamed(const std::string& fileName) { return NationalUpper(NameAndExtension(fileName)) == UnnamedLogbook; }

// How long a save waits for another program (qdlog) that is between its read and its write of the
// logbook. Theirs take moments; one that hangs is not waited for longer, and the check of what is
// on disk then still sees its save.
constexpr int LockWaitMs = 3000;
}  // namespace

std::string RecoveryName(const std::string& logbookName) {
  return WithExtension(logbookName, ExtensionOf(logbookName) == "REC" ? "RE1" : "REC");
}

void TLogbookFiles::RememberFile() {
  KnownFile = HostPath(Settings.FileName);
  KnownStamp = FileStamp(KnownFile);
}

std::string TLogbookFiles::AboutFile(int stringNumber) const {
  return "\x03" + NameAndExtension(Settings.FileName) + GetStr(stringNumber);
}

void TLogbookFiles::Take(std::unique_ptr<TLogbook> logbook) {
  Logbook = std::move(logbook);
  Logbook->TwinDiveNotice = [this] { Ui.TellOfTwinDives(); };
}

void TLogbookFiles::NewEmptyLogbook() {
  Take(std::make_unique<TLogbook>(TLogbook::NewLimit, TLogbook::NewDelta));
  Ui.ShowLogbook(Logbook.get(), 0);
}

void TLogbookFiles::KeepSettings() {
  TResult<> written = WriteDeskSettings(Settings);
  if (!written) Ui.ShowError("\x03" + std::string(DeskFileName) + GetStr(StrNotSaved) + "\r" + written.Error());
}

void TLogbookFiles::TakeRead(TResult<std::unique_ptr<TLogbook>> read) {
  if (!read) {
    // A damaged file is the user's to look at: it is told and left as it is. FileName still
    // names it, and Save asks for a name instead of writing over it.
    Ui.ShowError("\r" + AboutFile(StrNotALogbook) + "\r" + read.Error());
    NewEmptyLogbook();
    SaveNeedsName = true;
    return;
  }
  Take(std::move(read).Value());
  SaveNeedsName = false;
  ReadOnly = IsShippedSample(Settings.FileName, ShippedSample);
  Ui.ShowLogbook(Logbook.get(), Logbook->Count() - 1);
}

void TLogbookFiles::OpenAtStartup() {
  RememberFile();
  TResult<std::unique_ptr<TLogbook>> read = ReadLogbookFile(Settings.FileName);
  if (!read && !FileExists(Settings.FileName)) {
    New();  // the first start, or a logbook that is gone: an empty one
    return;
  }
  // A damaged one is told as Open tells it; QD.DSK keeps its name.
  TakeRead(std::move(read));
  KeepSettings();
  Ui.NameChanged();
}

bool TLogbookFiles::SaveQuestion() {
  if (!Modified) return true;
  uint16_t answer = Ui.AskYesNoCancel(AboutFile(StrSaveChanges));
  if (answer == cmNo) return true;
  // A save that was cancelled or failed stops the command as Cancel does: the changes stay.
  return answer == cmYes && Save() != cmCancel;
}

bool TLogbookFiles::New() {
  if (!SaveQuestion()) return false;
  Settings.FileName = UnnamedLogbook;
  SaveNeedsName = ReadOnly = false;
  NewEmptyLogbook();
  KeepSettings();
  Modified = false;
  Ui.NameChanged();
  // The next start begins with an empty logbook. A NONAME.LOG that the user saved with dives
  // under that name is a logbook of theirs and stays, and so does one that cannot be read.
  TResult<std::unique_ptr<TLogbook>> left = ReadLogbookFile(UnnamedLogbook);
  if (left && left.Value()->Count() == 0) DeleteFile(UnnamedLogbook);
  return true;
}

void TLogbookFiles::Open() {
  if (!SaveQuestion()) return;
  std::string chosen = Ui.ChooseFile(StrOpenTitle, StrOpenButton, "*.LOG");
  if (!chosen.empty()) {
    Settings.FileName = chosen;
    Ui.ShowLogbook(nullptr, 0);
    Logbook.reset();
    ReadOnly = false;
    RememberFile();
    TakeRead(ReadLogbookFile(chosen));
    Ui.NameChanged();
    Modified = false;
    TellIfNameNotKept();
  }
  KeepSettings();
}

void TLogbookFiles::TellIfNameNotKept() {
  if (StoredLogbookName(Settings.FileName).empty()) Ui.ShowError(AboutFile(StrNameTooLong));
}

uint16_t TLogbookFiles::Write() {
  // Each save replaces the file whole, so of two programs saving one logbook the later one wins;
  // a save over the other program's, or of a file removed meanwhile, is the user's choice. The
  // lock keeps a qdlog writer from saving between the look and the save; it is not held while
  // the user is asked.
  TUpdateLock lock;
  for (;;) {
    (void)lock.Lock(Settings.FileName, LockWaitMs);
    if (HostPath(Settings.FileName) != KnownFile || KnownStamp.Size < 0) break;
    TFileStamp now = FileStamp(KnownFile);
    if (now == KnownStamp) break;
    lock.Unlock();
    if (Ui.AskYesNoCancel(AboutFile(now.Size < 0 ? StrRemovedElsewhere : StrSavedElsewhere)) != cmYes)
      return cmCancel;
    KnownStamp = now;  // that version may be replaced
  }
  // The file as it was stays as NAME.BAK, so that a wrong edit saved is not final.
  TResult<> backup = KeepBackupCopy(Settings.FileName);
  TResult<> saved = WriteLogbookFile(Settings.FileName, *Logbook);
  if (!saved) {
    Ui.ShowError("\r" + AboutFile(StrNotSaved) + "\r" + saved.Error());
    return cmCancel;
  }
  if (!backup) Ui.ShowError("\x03" + backup.Error());
  RememberFile();
  Modified = false;
  KeepSettings();
  SaveNeedsName = false;
  ReadOnly = IsShippedSample(Settings.FileName, ShippedSample);
  return cmOK;
}

uint16_t TLogbookFiles::Save() {
  if (IsUnnamed(Settings.FileName) || SaveNeedsName || ReadOnly) return SaveAs();
  return Write();
}

uint16_t TLogbookFiles::SaveAs() {
  std::string previous = Settings.FileName;
  for (;;) {
    // The sample is offered under its own name in the working directory.
    std::string chosen = Ui.ChooseFile(StrSaveAsTitle, StrOK, "*.LOG", ReadOnly ? NameAndExtension(previous) : "");
    if (chosen.empty()) {
      Settings.FileName = previous;
      return cmCancel;
    }
    Settings.FileName = chosen;
    if (!FileExists(chosen)) break;
    uint16_t answer = Ui.AskYesNoCancel(AboutFile(StrAlreadyExists));
    if (answer == cmCancel) {
      Settings.FileName = previous;
      return cmCancel;
    }
    if (answer == cmYes) break;
  }
  uint16_t result = Write();
  if (result == cmCancel) {
    Settings.FileName = previous;  // the logbook was not written there
    return cmCancel;
  }
  Ui.NameChanged();
  TellIfNameNotKept();
  return cmOK;
}

std::string TLogbookFiles::KeepUnsavedChanges() {
  if (!Modified || !Logbook) return "";
  std::string recovery = RecoveryFile();
  TResult<> kept = WriteLogbookFile(recovery, *Logbook, TNamedBy::Program);
  if (!kept)
    return "qd: the unsaved changes to " + NameAndExtension(Settings.FileName) + " could not be kept: " + kept.Error() +
           "\n";
  Modified = false;
  return "qd: the unsaved changes to " + NameAndExtension(Settings.FileName) + " are kept in " + HostPath(recovery) +
         "\n";
}

std::string TLogbookFiles::RecoveryFile() const {
  if (!ReadOnly) return RecoveryName(Settings.FileName);
  return CurrentDirectory() + "/" + RecoveryName(NameAndExtension(Settings.FileName));
}

void TLogbookFiles::TellOfRecovery() {
  std::string recovery = RecoveryFile();
  TFileStamp kept = FileStamp(recovery);
  if (kept.Size < 0 || kept.ChangedNs <= FileStamp(Settings.FileName).ChangedNs) return;
  Ui.ShowInformation(AboutFile(StrRecoveryKept) + NameAndExtension(recovery) + GetStr(StrRecoveryHowToOpen));
}
