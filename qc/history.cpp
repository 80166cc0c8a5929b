/*
 * Reads, extends and lists a file of fixed-size settings records. Reading and appending both take
 * the old contents into memory whole through ReadAll, once the directory entry has given the size.
 * Appending then writes the old bytes and the new record in one save, so the file is replaced and
 * not grown in place. The listing functions choose their columns by the same model tests, which
 * keeps the header over the lines.
 */
#include "qc/history.h"

#include <cstdio>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/units.h"
#include "platform/rtl/boxchars.h"
#include "platform/rtl/bufstream.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"

namespace {

const char Bar = BoxVertical;

// A text as long as the width or longer comes back uncut, so the subtraction never goes below
// zero.
std::string RightAligned(const std::string& s, int width) {
  return static_cast<int>(s.size()) >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string Number(long v, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%*ld", width, v);
  return text;
}

// The size comes from the caller's directory entry. An empty file skips the read, but the stream's
// state is still checked, so a failure to open is reported for it too.
TResult<std::string> ReadAll(const std::string& fileName, int64_t size) {
  std::string bytes(static_cast<size_t>(size), '\0');
  TBufStream in(HostPath(fileName), stOpenRead, 1024);
  if (size > 0) in.Read(bytes.data(), bytes.size());
  if (!in.Ok()) return Failure(in.ErrorText.empty() ? "read error" : in.ErrorText);
  return bytes;
}

}  // namespace

// A history is a file of the working directory: a link at its name is not the computer's history
// (it is replaced by the next record, and what it points to is neither read nor written).
TResult<THistory> ReadHistory(const std::string& fileName) {
  THistory h;
  TDirEntry info;
  // The link test stands first, so FileInfo is not asked about a link. A missing name and a
  // directory give the same empty result, not a failure.
  if (IsSymbolicLink(fileName) || !FileInfo(fileName, info) || info.IsDirectory) return h;
  h.Exists = true;
  TResult<std::string> read = ReadAll(fileName, info.Size);
  if (!read) return Failure(read.Error());
  const std::string& bytes = read.Value();
  // A file of 45 bytes gives one whole record and 15 trailing bytes; the whole one is still
  // returned.
  size_t whole = bytes.size() / TComputerSettings::RecordSize;
  h.TrailingBytes = bytes.size() % TComputerSettings::RecordSize;
  for (size_t i = 0; i < whole; ++i)
    h.Records.push_back(
        TComputerSettings::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()) + i * TComputerSettings::RecordSize));
  return h;
}

// The record is a copy, so stamping it leaves the caller's unchanged. With no earlier file the
// save writes this record alone.
TResult<> AppendHistory(const std::string& fileName, TComputerSettings record) {
  std::string earlier;
  TDirEntry info;
  if (!IsSymbolicLink(fileName) && FileInfo(fileName, info)) {
    if (info.IsDirectory) return Failure("is a directory");
    // Records are found by their offset alone. After 45 bytes a new record would start in the
    // middle of one, and a reader would cut it in the wrong place.
    if (info.Size % TComputerSettings::RecordSize != 0) return Failure(HistoryDamaged);
    TResult<std::string> read = ReadAll(fileName, info.Size);
    if (!read) return Failure(read.Error());
    earlier = std::move(read).Value();
  }
  TDosDateTime now = GetDosDateTime();
  record.RecordDate = Today();
  // Seconds since midnight: 10:30:05 gives 37805, and an hour of 24 counts as 0.
  record.RecordTime = (now.Hour % 24) * 3600 + now.Minute * 60 + now.Second;
  TComputerSettings::TBytes bytes = record.ToBytes();
  return SaveFileSafely(fileName, 1024, [&](TStream& out) {
    if (!earlier.empty()) out.Write(earlier.data(), earlier.size());
    out.Write(bytes.data(), bytes.size());
  });
}

TResult<> EnsureHistory(const std::string& fileName) {
  if (FileExists(fileName)) return {};
  return SaveFileSafely(fileName, 64, [](TStream&) {});
}

std::string HistoryHeader(uint8_t model, const THistoryTexts& texts) {
  std::string line = HasNoPressureSettings(model) ? texts.HeaderNoPressure : texts.Header;
  if (HasOxygenSetting(model)) line += std::string(1, Bar) + " ppO2 ";
  return line;
}

std::string HistoryLine(const TFormatSettings& format, const TComputerSettings& r, uint8_t model,
                        const THistoryTexts& texts) {
  std::string bar(1, Bar);
  // A stamp outside the calendar's years (a damaged record) lists as an empty date.
  static const int32_t LastDay = DayNumber(31, 12, 3999);
  int32_t date = r.RecordDate >= 0 && r.RecordDate <= LastDay ? r.RecordDate : InvalidDate;
  std::string line = " " + FormatDate(format, "dd.mm.yy", date) + " " + bar + " " +
                     FormatTime(format, "hh:mm", r.RecordTime) + " " + bar + " ";
  // Word and bar fill 10 columns: Metric has 6 letters, so the bar is padded to 4. The imperial
  // word is cut to 9 to leave the bar its place.
  std::string units = r.UnitSystem == 1 ? texts.Imperial.substr(0, 9) : texts.Metric;
  line += units + RightAligned(bar, 10 - static_cast<int>(units.size()));
  // The low four bits of the model decide: 0x2E gives 14 and a dash. Both branches fill 9 columns,
  // bar included.
  if (model % 16 == 14) {
    line += "    -   " + bar;
  } else {
    std::string mode = (r.ModeSwitch == 1 ? texts.ModeOn : texts.ModeOff).substr(0, 6);
    line += " " + mode + RightAligned(" " + bar, 8 - static_cast<int>(mode.size()));
  }
  bool imperial = r.UnitSystem == 1;
  if (HasNoPressureSettings(model)) {
    line += "     -     ";
  } else {
    // As the settings window shows the same byte, so that one stored value reads one way.
    line += PressureText(PressurePosition(r.PressureSetting, imperial), imperial) + " ";
    // Taking 11 off makes position 0 read -11 and position 23 read 12.
    line += bar + Number(AdjustPosition(r.AdjustSetting) - 11, 5) + "   ";
  }
  if (HasOxygenSetting(model)) line += bar + OxygenValue(r.PpO2Limit) + " ";
  return line;
}
