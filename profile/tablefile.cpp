/*
 * Loads the model's five parameter tables into vectors of doubles, from files in a directory or
 * from bytes already in memory. For files, OpenTable checks presence and size, ReadTableFile reads
 * exactly the layout's size and Decode converts it; a failure goes to RunError.
 * DecoTablesFromBytes shares Decode but reports a short input by returning false.
 */
#include "profile/tablefile.h"

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/runerror.h"
#include "profile/real48.h"

namespace {

constexpr int ErrorFileNotFound = 2;
constexpr int ErrorAccessDenied = 5;
constexpr int ErrorRead = 100;

std::unique_ptr<TBufStream> OpenTable(const std::string& path, const TTableLayout& layout) {
  auto file = std::make_unique<TBufStream>(path, stOpenRead, 2048);
  if (!file->Ok()) {
    // Existence is asked only after the open has failed, to tell error 2 from error 5.
    bool missing = !FileExists(path);
    RunError(missing ? ErrorFileNotFound : ErrorAccessDenied, layout.Name,
             missing ? "file not found" : "access denied (" + file->ErrorText + ")");
  }
  // Checked once here, so that a short file fails at the start and not halfway through a dive.
  if (file->GetSize() < static_cast<long>(layout.FileSize())) {
    RunError(ErrorRead, layout.Name,
             "disk read error (" + std::to_string(file->GetSize()) + " bytes, " +
                 std::to_string(layout.FileSize()) + " expected)");
  }
  return file;
}

// Reads Real48Size * count bytes without a bound check, so callers compare the size with the
// layout first.
void Decode(const uint8_t* bytes, size_t count, std::vector<double>& values) {
  values.resize(count);
  for (size_t k = 0; k < count; ++k) values[k] = Real48ToDouble(bytes + Real48Size * k);
}

}  // namespace

std::string TablePath(const std::string& directory, const char* dosName) {
  return directory.empty() ? DataFilePath(dosName) : HostPath(directory + "/" + dosName);
}

std::vector<std::string> MissingTableFiles(const std::string& directory) {
  std::vector<std::string> missing;
  for (const TTableLayout& layout : TableLayouts)
    if (!FileExists(TablePath(directory, layout.Name))) missing.push_back(layout.Name);
  return missing;
}

std::vector<double> ReadTableFile(const std::string& directory, const TTableLayout& layout) {
  std::string path = TablePath(directory, layout.Name);
  std::unique_ptr<TBufStream> file = OpenTable(path, layout);
  // Bytes past the layout's size are left unread. QdREAL.TAB gives 144 * 512 = 73728 bytes,
  // decoded to 12288 values.
  std::vector<uint8_t> bytes(layout.FileSize());
  file->Read(bytes.data(), bytes.size());
  if (!file->Ok()) RunError(ErrorRead, layout.Name, "disk read error");
  std::vector<double> values;
  Decode(bytes.data(), bytes.size() / Real48Size, values);
  return values;
}

TDecoTables ReadDecoTables(const std::string& directory) {
  // The order must match the members of TDecoTables; braces evaluate left to right, so the first
  // bad file in this order is the one reported.
  return {ReadTableFile(directory, RealTableLayout), ReadTableFile(directory, PredTableLayout),
          ReadTableFile(directory, WorkWeightLayout), ReadTableFile(directory, AscentTableLayout),
          ReadTableFile(directory, OxygenToxLayout)};
}

bool DecoTablesFromBytes(const std::vector<uint8_t> (&files)[5], TDecoTables& tables) {
  // Same order as TableLayouts, since k indexes both. After a false return, the tables before the
  // short one have already been replaced.
  std::vector<double>* values[] = {&tables.Real, &tables.Pred, &tables.Weights, &tables.Ascent, &tables.OxygenTox};
  for (size_t k = 0; k < 5; ++k) {
    const TTableLayout& layout = TableLayouts[k];
    if (files[k].size() < layout.FileSize()) return false;
    Decode(files[k].data(), layout.FileSize() / Real48Size, *values[k]);
  }
  return true;
}
