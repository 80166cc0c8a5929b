/*
 * Keeps three view settings in a record of 6 bytes. Reading passes three checks in turn, the size,
 * the read itself and the range of the values, and the first that fails returns a text saying what
 * is shown instead. Writing turns the settings into bytes and leaves a failure to the caller.
 */
#include "desk/qd_view.h"

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/recordbytes.h"
#include "platform/rtl/safefile.h"

TViewSettings::TBytes TViewSettings::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), Table, SortColumn, SortDescending);
  return b;
}

TViewSettings TViewSettings::FromBytes(const uint8_t* b) {
  TViewSettings v;
  GetWords(b, v.Table, v.SortColumn, v.SortDescending);
  return v;
}

TResult<TViewSettings> ReadViewSettings(const std::string& path) {
  TDirEntry info;
  if (!FileInfo(path, info)) return TViewSettings{};
  const std::string defaults = "; the list is shown";
  if (info.Size != static_cast<int64_t>(TViewSettings::RecordSize))
    return Failure(path + " is damaged (" + std::to_string(info.Size) + " bytes instead of 6)" + defaults);
  TBufStream in(HostPath(path), stOpenRead, TViewSettings::RecordSize);
  TViewSettings::TBytes bytes{};
  in.Read(bytes.data(), bytes.size());
  if (!in.Ok()) return Failure(path + " cannot be read (" + in.ErrorText + ")" + defaults);
  TViewSettings view = TViewSettings::FromBytes(bytes.data());
  // FromBytes accepts any words, so the ranges are tested here: column 9 passes and 10 fails. The
  // fields are unsigned and need no lower bound.
  if (view.Table > 1 || view.SortColumn >= TViewSettings::Columns || view.SortDescending > 1)
    return Failure(path + " is damaged (values out of range)" + defaults);
  return view;
}

TResult<> WriteViewSettings(const TViewSettings& view, const std::string& path) {
  TViewSettings::TBytes bytes = view.ToBytes();
  return SaveFileSafely(path, TViewSettings::RecordSize, [&bytes](TStream& out) { out.Write(bytes.data(), bytes.size()); });
}
