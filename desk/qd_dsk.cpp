/*
 * Moves the logbook program's settings between memory and a record of fixed size. Store and Load
 * must handle the same fields in the same order and widths, as position alone tells them apart.
 * Reading fills a local record first and replaces the caller's settings only once it has loaded
 * whole.
 */
#include "desk/qd_dsk.h"

#include <filesystem>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/runerror.h"
#include "platform/rtl/safefile.h"

std::string StoredLogbookName(const std::string& fileName) {
  const size_t room = TDeskSettings::FileNameField - 1;
  if (fileName.size() <= room) return fileName;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return "";
  // Works on the text of the paths without touching the disk. Paths with different roots, such as
  // two drives, give an empty result, which the next line passes on as no name.
  std::string relative = std::filesystem::path(fileName).lexically_relative(here).string();
  return !relative.empty() && relative.size() <= room ? relative : "";
}

void TDeskSettings::Store(TStream& s) const {
  std::string stored = StoredLogbookName(FileName);
  s.WriteFixedStr(stored.empty() ? "NONAME.LOG" : stored, FileNameField);
  s.WriteU16(ComPort);
  s.WriteU16(NewDivesOnly);
  StorePrinterSettings(s, Printer);
  s.WriteU16(Units);
  s.WriteU16(Language);
  s.WriteU16(ColorSet);
}

void TDeskSettings::Load(TStream& s) {
  FileName = s.ReadFixedStr(FileNameField);
  ComPort = s.ReadU16();
  NewDivesOnly = s.ReadU16();
  Printer = LoadPrinterSettings(s);
  Units = s.ReadU16();
  Language = s.ReadU16();
  ColorSet = s.ReadU16();
}

void ReadDeskSettings(TDeskSettings& settings, const std::string& path) {
  std::string host = HostPath(path);
  if (!FileExists(host)) return;
  TBufStream in(host, stOpenRead, TDeskSettings::RecordSize);
  // The search leaves out the first letter to match both Permission and permission; that error
  // ends with code 5, another with 2.
  if (!in.Ok()) RunError(in.ErrorText.find("ermission") != std::string::npos ? 5 : 2, path, in.ErrorText);
  TDeskSettings read;
  read.Load(in);
  if (!in.Ok()) RunError(100, path, in.ErrorText);
  settings = read;
}

TResult<> WriteDeskSettings(const TDeskSettings& settings, const std::string& path) {
  return SaveFileSafely(path, TDeskSettings::RecordSize, [&settings](TStream& out) { settings.Store(out); });
}

