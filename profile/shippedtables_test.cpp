#include "profile/shippedtables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/testing.h"
#include "profile/tablefile.h"

namespace {

// The distribution's tables are the shipped ones; a folder's copy with other bytes is named, such
// as a QdREAL.TAB with every exponent lowered by 2 (the first byte of each 6-byte real), which
// makes the model show no stop where the computer demands one.
TEST(ShippedTables, NamesTheTableFilesThatAreNotTheShippedOnes) {
  EXPECT_EQ(ChangedTableFiles(NEREOLOG_TABLE_DIR), std::vector<std::string>{});

  const std::string dir = TestDir() + "tables/";
  std::filesystem::create_directories(dir);
  for (const TTableLayout& layout : TableLayouts)
    std::filesystem::copy_file(std::string(NEREOLOG_TABLE_DIR) + "/" + layout.Name, dir + layout.Name);
  EXPECT_EQ(ChangedTableFiles(dir), std::vector<std::string>{});

  std::fstream real(dir + "QdREAL.TAB", std::ios::in | std::ios::out | std::ios::binary);
  for (size_t at = 0; at < RealTableLayout.FileSize(); at += 6) {
    real.seekg(static_cast<std::streamoff>(at));
    int exponent = real.get();
    real.seekp(static_cast<std::streamoff>(at));
    real.put(static_cast<char>(exponent > 2 ? exponent - 2 : exponent));
  }
  real.close();
  std::ofstream(dir + "QdASC.TAB", std::ios::app | std::ios::binary) << '\0';  // a byte more
  std::filesystem::remove(dir + "QdEPS.TAB");  // missing, or too short: the readers tell of those
  std::filesystem::resize_file(dir + "QdFIKT.TAB", 100);
  EXPECT_EQ(ChangedTableFiles(dir), (std::vector<std::string>{"QdREAL.TAB", "QdASC.TAB"}));
}

}  // namespace
