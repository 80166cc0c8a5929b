/*
 * Runs the choice of a file name around one input line: what is typed, focused or double-clicked
 * ends up as its text, and GetFileName turns that text into a full host path. The list reports to
 * its owner by broadcasts, which TFileDialog::HandleEvent copies into the information pane and the
 * line. An accept command calls EndModal, and Valid then judges the name: a wildcard or a
 * directory re-reads the list and refuses the close, while other names pass. Host paths are UTF-8
 * with "/", the screen and the line use code page 437, so names are converted at each crossing.
 */
#include "platform/tv/filedialog.h"

#include <cstdio>
#include <ctime>

#include "platform/rtl/cp437.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"

namespace {
// Works by characters, not bytes: a two-byte "é" becomes one screen cell. A byte that does not
// decode gives '?' and advances by one, so the loop still reaches the end.
std::string ToScreen(const std::string& hostName) {
  std::string out;
  for (size_t i = 0; i < hostName.size();) {
    char32_t c = 0;
    size_t n = DecodeUtf8(hostName, i, c);
    if (n == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    // Results below 32, negative ones included, become '?', so no control character gets into a
    // view.
    int pc = Char32ToCp437(c);
    out.push_back(pc < 32 ? '?' : static_cast<char>(pc));
    i += n;
  }
  return out;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Counts a leading slash of either kind or a colon in second place ("C:") as absolute; such names
// go through HostPath instead of being joined to Directory.
bool IsAbsolute(const std::string& s) {
  return (!s.empty() && (s[0] == '/' || s[0] == '\\')) || (s.size() >= 2 && s[1] == ':');
}

// Removes "." and ".." parts of an absolute host path.
std::string Normalise(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      // At the root ".." has nothing to remove and is ignored, so "/.." stays "/"; "/a/b/../c"
      // becomes "/a/c".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// The name may climb out of the directory: "/a/b" with "../c" gives "/a/c".
std::string Join(const std::string& dir, const std::string& name) {
  return Normalise(dir == "/" ? "/" + name : dir + "/" + name);
}
}  // namespace

std::string DefaultFileInfo(const TDirEntry& entry) {
  if (entry.IsDirectory) return " Directory";
  std::time_t t = static_cast<std::time_t>(entry.ModifiedTime);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the additions. Nine columns are the minimum
  // for the size; a longer number pushes the line wider.
  std::snprintf(text, sizeof text, " %02d.%02d.%04d    %02d:%02d  %9lld", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, static_cast<long long>(entry.Size));
  return text;
}

// ---- file list

TFileList::TFileList(const TRect& bounds, TScrollBar* vScrollBar) : TListBox(bounds, 2, vScrollBar) {}

// Orders the entries as matching files, "..", then directories. Names is built from Entries in the
// same order, because a list index must mean the same item in both.
void TFileList::ReadDirectory(const std::string& directory, const std::string& wildCard) {
  Entries.clear();
  std::vector<TDirEntry> dirs;
  for (const TDirEntry& e : ListDirectory(directory, wildCard)) {
    // Dropped here because ".." gets its own place after the files, and not at the root, which has
    // no parent.
    if (e.Name == "." || e.Name == "..") continue;
    (e.IsDirectory ? dirs : Entries).push_back(e);
  }
  if (directory != "/") {
    TDirEntry up;
    up.Name = "..";
    up.IsDirectory = true;
    Entries.push_back(up);
  }
  for (const TDirEntry& d : dirs) Entries.push_back(d);
  Names.FreeAll();
  for (const TDirEntry& e : Entries) Names.Add(ToScreen(e.Name) + (e.IsDirectory ? "/" : ""));
  NewList(&Names);
}

// The pointer leads into Entries and is valid until the next ReadDirectory; an empty list gives
// nullptr.
const TDirEntry* TFileList::FocusedEntry() const {
  if (Focused < 0 || Focused >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[static_cast<size_t>(Focused)];
}

// The inherited call comes first, so that FocusedEntry already sees the new position when the
// broadcast goes out.
void TFileList::FocusItem(int item) {
  TListBox::FocusItem(item);
  Message(Owner, evBroadcast, cmFileFocused, const_cast<TDirEntry*>(FocusedEntry()));
}

void TFileList::SelectItem(int item) {
  (void)item;
  Message(Owner, evBroadcast, cmFileDoubleClicked, const_cast<TDirEntry*>(FocusedEntry()));
}

// ---- information pane

const TPalette& TFileInfoPane::GetPalette() const {
  static const TPalette p("\x1E", 1);
  return p;
}

void TFileInfoPane::Draw() {
  uint8_t color = MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  // A path too long for the row keeps its end: at width 50 there is room for 48 characters, so a
  // path of 60 shows "..." and its last 45.
  b.MoveStr(1, DirectoryLine.size() > static_cast<size_t>(Size.X - 2)
                   ? "..." + DirectoryLine.substr(DirectoryLine.size() - static_cast<size_t>(Size.X - 5))
                   : DirectoryLine,
            color, Size.X - 2);
  WriteLine(0, 0, Size.X, 1, b);
  b.MoveChar(0, ' ', color, Size.X);
  if (HasEntry) {
    b.MoveStr(1, ToScreen(Entry.Name), color, 12);
    std::string info = Info ? Info(Entry) : DefaultFileInfo(Entry);
    b.MoveStr(14, info, color, Size.X - 15);
  }
  WriteLine(0, 1, Size.X, std::max(1, Size.Y - 1), b);
}

// ---- dialog

TFileDialog::TFileDialog(const std::string& wildCard, const TFileDialogTexts& texts, uint8_t historyId,
                         const std::string& name)
    : TDialog(TRect(0, 0, 52, 20), texts.Title), WildCard(wildCard.substr(0, 78)), AcceptCommand(texts.AcceptCommand) {
  Options |= ofCentered;
  Directory = Normalise(CurrentDirectory());
  // Insert hands the view to the group and returns a plain pointer, so FileName, FileList and
  // InfoPane are not owned by these members.
  FileName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 31, 4), 79));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 31, 3), texts.NameLabel, FileName));
  Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, historyId));
  TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(34, 6, 35, 16)));
  FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 16), bar));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 31, 6), texts.FilesLabel, FileList));
  Insert(std::make_unique<TButton>(TRect(37, 3, 49, 5), texts.Accept, AcceptCommand, bfDefault));
  Insert(std::make_unique<TButton>(TRect(37, 6, 49, 8), texts.Cancel, cmCancel, bfNormal));
  InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 17, 51, 19)));
  InfoPane->Info = texts.Info;
  // Needs the line, the list and the pane to exist: reading fills the list and the pane, and a
  // focus broadcast may write to the line.
  ReadDirectory();
  // Set after the list, whose focused entry would otherwise stand in the line.
  FileName->SetText(ToScreen(name.empty() ? WildCard : name));
  FileName->Select();
}

void TFileDialog::ReadDirectory() {
  FileList->ReadDirectory(Directory, WildCard);
  InfoPane->DirectoryLine = ToScreen(Join(Directory, WildCard));
  const TDirEntry* e = FileList->FocusedEntry();
  // Set directly, since HandleEvent ignores a focus broadcast without an entry and the pane would
  // go on showing the previous one.
  InfoPane->HasEntry = e != nullptr;
  if (e) InfoPane->Entry = *e;
  InfoPane->DrawView();
}

// Trims spaces, then resolves the text against Directory: " reef " in "/logs" with "*.LOG" gives
// "/logs/reef.LOG". A blank line gives Directory itself, which Valid treats as a directory to
// list.
std::string TFileDialog::GetFileName() const {
  std::string text = Cp437ToUtf8(FileName->Data);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (text.empty()) return Directory;
  std::string name = IsAbsolute(text) ? Normalise(HostPath(text)) : Join(Directory, text);
  return WithDefaultExtension(name);
}

// A name typed without an extension takes the one of the wildcard ("REEF" with "*.LOG" gives
// "REEF.LOG"), unless it names a directory or is itself a wildcard.
std::string TFileDialog::WithDefaultExtension(const std::string& name) const {
  // Looks at the last part alone, so a dot in a directory's name does not count as an extension.
  size_t slash = name.rfind('/');
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  size_t dot = WildCard.rfind('.');
  if (last.empty() || last.find('.') != std::string::npos || HasWildcard(last) || dot == std::string::npos)
    return name;
  std::string extension = WildCard.substr(dot);
  TDirEntry info;
  // With "*.*" the extension would be ".*", which cannot end a real name, so nothing is added.
  if (HasWildcard(extension) || (FileInfo(name, info) && info.IsDirectory)) return name;
  return name + extension;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand) {
    if (event.Command == AcceptCommand || event.Command == cmFileOpen || event.Command == cmFileReplace ||
        event.Command == cmFileClear) {
      EndModal(event.Command);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast) {
    if (event.Command == cmFileFocused && event.InfoPtr) {
      const auto* entry = static_cast<const TDirEntry*>(event.InfoPtr);
      InfoPane->Entry = *entry;
      InfoPane->HasEntry = true;
      InfoPane->DrawView();
      if (!FileName->GetState(sfFocused))
        FileName->SetText(entry->IsDirectory ? ToScreen(entry->Name) + "/" + WildCard : ToScreen(entry->Name));
    } else if (event.Command == cmFileDoubleClicked && event.InfoPtr) {
      const auto* entry = static_cast<const TDirEntry*>(event.InfoPtr);
      FileName->SetText(entry->IsDirectory ? ToScreen(entry->Name) + "/" + WildCard : ToScreen(entry->Name));
      TEvent e;
      e.What = evCommand;
      e.Command = AcceptCommand;
      PutEvent(e);
      ClearEvent(event);
    }
  }
}

// Has side effects: a refusal may have changed Directory, WildCard and the line. Cancel and
// command 0 pass without a look at the name.
bool TFileDialog::Valid(uint16_t command) {
  if (command == cmCancel || command == 0) return true;
  if (!TDialog::Valid(command)) return false;
  std::string name = GetFileName();
  size_t slash = name.rfind('/');
  // A slash at position 0 means the parent is the root, where substr would give an empty string.
  std::string dir = slash == std::string::npos || slash == 0 ? "/" : name.substr(0, slash);
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (HasWildcard(last)) {
    Directory = dir;
    // The same limit as in the constructor, so the wildcard fits the input line of 79 characters.
    WildCard = last.substr(0, 78);
    ReadDirectory();
    FileName->SetText(ToScreen(WildCard));
    FileName->Select();
    return false;
  }
  TDirEntry info;
  // A name FileInfo cannot find falls through and is accepted, which lets the user name a new
  // file.
  if (FileInfo(name, info) && info.IsDirectory) {
    Directory = name;
    ReadDirectory();
    FileName->SetText(ToScreen(WildCard));
    FileName->Select();
    return false;
  }

  return true;
}
