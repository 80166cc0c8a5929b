// What qdlog's tests against qd share: a folder of the test's own with qd's English language
// file and the sample logbook, that language loaded as qd loads it, and the logbook read.
// The test target defines QD_LANGUAGE_FILE, SAMPLE_LOG and QDLOG (the program under test).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "logbook/divedef.h"
#include "logbook/logbook.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/register.h"
#include "qd/language.h"

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TQdlogTest : public testing::Test {
 protected:
  explicit TQdlogTest(std::string name) : Name(std::move(name)) {}
  void SetUp() override {
    namespace fs = std::filesystem;
    Old = fs::current_path();
    Dir = fs::temp_directory_path() / (Name + "_" + std::to_string(getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    fs::copy_file(QD_LANGUAGE_FILE, Dir / "QD.E");
    fs::copy_file(SAMPLE_LOG, Dir / "SAMPLE.LOG");
    fs::current_path(Dir);
    RegisterTvTypes();
    RegisterLogbookTypes();
    RegisterDiveDefTypes();
    RegisterDiveEditorTypes();
    TResult<> loaded = Language().Load(0);
    ASSERT_TRUE(loaded) << loaded.Error();
    auto read = ReadLogbookFile("SAMPLE.LOG");
    ASSERT_TRUE(read) << read.Error();
    Logbook = std::move(read).Value();
  }
  void TearDown() override {
    std::filesystem::current_path(Old);
    std::filesystem::remove_all(Dir);
  }

  std::string Name;
  std::filesystem::path Dir, Old;
  std::unique_ptr<TLogbook> Logbook;
};
