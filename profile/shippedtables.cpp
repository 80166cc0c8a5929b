#include "profile/shippedtables.h"

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/readfile.h"
#include "platform/rtl/sha256.h"
#include "profile/tablefile.h"

std::vector<std::string> ChangedTableFiles(const std::string& directory) {
  std::vector<std::string> changed;
  for (size_t k = 0; k < std::size(TableLayouts); ++k) {
    const TTableLayout& layout = TableLayouts[k];
    std::string path = TablePath(directory, layout.Name);
    if (!FileExists(path)) continue;
    // A table file of ours is a few dozen kilobytes; anything larger is another file.
    TResult<std::string> bytes = ReadSmallFile(path, 1 << 20);
    // One too short for its records, or one that cannot be read, ends the model's reader.
    if (bytes && bytes.Value().size() < layout.FileSize()) continue;
    if (!bytes || Sha256Hex(bytes.Value().data(), bytes.Value().size()) != ShippedTables[k].Sha256)
      changed.push_back(layout.Name);
  }
  return changed;
}
