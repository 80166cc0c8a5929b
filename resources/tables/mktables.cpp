// Writes the five parameter table files of the decompression model into a directory.
#include <cstdio>
#include <fstream>
#include <string>

#include "resources/tables/decotables.h"

// Returns 2 for wrong usage and 1 at the first table that fails; files written before that stay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mktables OUTPUT-DIRECTORY\n");
    return 2;
  }
  for (const TTableLayout& layout : TableLayouts) {
    const std::vector<uint8_t> bytes = TableFileBytes(layout);
    const std::string path = std::string(argv[1]) + "/" + layout.Name;
    // Checked before the file is opened, because opening truncates what is already there.
    if (bytes.size() != layout.FileSize()) {
      std::fprintf(stderr, "mktables: %s: %zu bytes instead of %zu\n", layout.Name, bytes.size(), layout.FileSize());
      return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches errors that appear only then.
    out.close();
    if (!out) {
      std::fprintf(stderr, "mktables: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
