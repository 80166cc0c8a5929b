/*
 * Loads and saves four 16-bit option words. The size of the file is checked before its content, so
 * that only a file of exactly 8 bytes reaches FromBytes; writing builds the bytes first and hands
 * them to SaveFileSafely.
 */
#include "desk/qc_dsk.h"

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/recordbytes.h"
#include "platform/rtl/runerror.h"
#include "platform/rtl/safefile.h"

TDeskOptions::TBytes TDeskOptions::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), ComPort, Language, ColorSet, Spare);
  return b;
}

TDeskOptions TDeskOptions::FromBytes(const uint8_t* b) {
  TDeskOptions o;
  // The fields must stand in the order PutWords uses above: two swapped words would still read
  // without an error.
  GetWords(b, o.ComPort, o.Language, o.ColorSet, o.Spare);
  return o;
}

TResult<TDeskOptions> ReadDeskOptions(const std::string& path) {
  std::string host = HostPath(path);
  TDirEntry info;
  if (!FileInfo(path, info)) return TDeskOptions{};
  // A file of 9 bytes has to fail here, since the Read below takes 8 bytes and would see nothing
  // wrong in it.
  if (info.Size != static_cast<int64_t>(TDeskOptions::RecordSize))
    return Failure(path + " is damaged (" + std::to_string(info.Size) + " bytes instead of 8); the defaults are used");
  TBufStream in(host, stOpenRead, TDeskOptions::RecordSize);
  TDeskOptions::TBytes bytes{};
  in.Read(bytes.data(), bytes.size());
  if (!in.Ok()) return Failure(path + " cannot be read (" + in.ErrorText + "); the defaults are used");
  return TDeskOptions::FromBytes(bytes.data());
}

void WriteDeskOptions(const TDeskOptions& options, const std::string& path) {
  TDeskOptions::TBytes bytes = options.ToBytes();
  TResult<> saved =
      SaveFileSafely(path, TDeskOptions::RecordSize, [&bytes](TStream& out) { out.Write(bytes.data(), bytes.size()); });
  if (!saved) RunError(101, path, saved.Error());
}
