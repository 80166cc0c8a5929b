/*
 * Loads and saves the desk options as one fixed 8-byte record and turns the command line into
 * switches. Reading fills a local record first and hands it over only when the whole file was
 * read, so the caller's values serve as the defaults in every other case. The file carries no
 * field names, so reading and writing must keep the same order of words.
 */
#include "qc/desksettings.h"

#include <cctype>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/runerror.h"

void ReadDeskOptions(TDeskOptions& options, std::string& problem, const std::string& path) {
  problem.clear();
  std::string host = HostPath(path);
  TDirEntry info;
  // No file is not a problem to report: the options stay as the caller set them.
  if (!FileInfo(path, info)) return;
  if (info.Size != static_cast<int64_t>(TDeskOptions::RecordSize)) {
    problem = path + " is damaged (" + std::to_string(info.Size) + " bytes instead of 8); the defaults are used";
    return;
  }
  TBufStream in(host, stOpenRead, TDeskOptions::RecordSize);
  TDeskOptions read;
  read.ComPort = in.ReadU16();
  read.Language = in.ReadU16();
  read.ColorSet = in.ReadU16();
  read.Spare = in.ReadU16();
  if (!in.Ok()) {
    problem = path + " cannot be read (" + in.ErrorText + "); the defaults are used";
    return;
  }
  options = read;
}

void WriteDeskOptions(const TDeskOptions& options, const std::string& path) {
  std::string reason = SaveFileSafely(path, TDeskOptions::RecordSize, [&options](TStream& out) {
    out.WriteU16(options.ComPort);
    out.WriteU16(options.Language);
    out.WriteU16(options.ColorSet);
    out.WriteU16(options.Spare);
  });
  if (!reason.empty()) RunError(101, path, reason);
}

TQcCommandLine ParseQcCommandLine(const std::vector<std::string>& args) {
  TQcCommandLine c;
  for (const std::string& a : args) {
    if (a.size() < 2 || a[0] != '/') continue;
    switch (std::toupper(static_cast<unsigned char>(a[1]))) {
      case 'A': c.AltTransfer = true; break;
      case 'E': c.EgaMode = true; break;
      case 'Q': {
        if (a.size() < 4 || a[2] != ':') break;
        std::string digits = a.substr(3);
        // At most nine digits fit a 32-bit long, so stol cannot overflow.
        bool ok = digits.size() <= 9;
        for (char ch : digits) ok = ok && std::isdigit(static_cast<unsigned char>(ch));
        if (!ok) break;
        // "/Q:21" gives 21 % 16 = 5; the result is 0 to 15.
        c.IrqNumber = static_cast<uint8_t>(std::stol(digits) % 16);
        c.IrqOverride = true;
        break;
      }
      default: break;
    }
  }
  return c;
}
