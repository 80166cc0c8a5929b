#include "desk/qc_dsk.h"

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/runerror.h"

void ReadDeskOptions(TDeskOptions& options, std::string& problem, const std::string& path) {
  problem.clear();
  std::string host = HostPath(path);
  TDirEntry info;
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
