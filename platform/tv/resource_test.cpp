/*
 * Checks resource files by writing them in memory and reading them back. Sample builds one good
 * file; the tests load its objects by key, or damage single fields in copies of it and expect an
 * error at opening or at loading. The last test skips the file format and feeds hand-written
 * nested groups straight to a stream.
 */
#include "platform/tv/resource.h"

#include <gtest/gtest.h>

#include "platform/tv/register.h"
#include "platform/tv/statictext.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

namespace {
// The strings are stored first, so their object starts at offset 10, but the index is sorted and
// lists "Dialog" first. The last four bytes of the file are therefore the offset of "Strings". The
// label is inserted after the text it points to, which makes them children 2 and 1 behind the
// frame.
std::vector<uint8_t> Sample() {
  RegisterTvTypes();
  TStringList strings;
  strings.Put(10, "OK");
  TDialog dialog(TRect(0, 0, 30, 8), "T");
  auto* text = dialog.Insert(std::make_unique<TStaticText>(TRect(2, 4, 20, 5), "x"));
  dialog.Insert(std::make_unique<TLabel>(TRect(2, 2, 20, 3), "~L~abel", text));
  TResourceWriter writer;
  EXPECT_TRUE(writer.Put("Strings", &strings));
  EXPECT_TRUE(writer.Put("Dialog", &dialog));
  EXPECT_NE(writer.Put("Strings", &strings).Error().find("already used"), std::string::npos);  // keys are unique
  return writer.Finish();
}

// Overwrites four bytes in place, low byte first: the value 3 at offset 6 gives 3, 0, 0, 0.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

TEST(ResourceFile, ObjectsComeBackByKeyWithTheirReferences) {
  auto read = TResourceFile::Read(std::make_unique<TMemoryStream>(Sample()));
  ASSERT_TRUE(read) << read.Error();
  TResourceFile& file = *read.Value();
  EXPECT_EQ(file.Count(), 2);
  EXPECT_EQ(file.KeyAt(0), "Dialog");
  auto dialog = file.GetAs<TDialog>("Dialog");
  ASSERT_TRUE(dialog);
  auto* label = dynamic_cast<TLabel*>(dialog->At(2));
  ASSERT_TRUE(label);
  // The link must point to the newly loaded text, not merely to an equal one.
  EXPECT_EQ(label->Link, dialog->At(1));
  EXPECT_EQ(dialog->Frame, dialog->At(0));
  EXPECT_EQ(file.GetAs<TStringList>("Strings")->Get(10), "OK");
  EXPECT_EQ(file.Get("Missing").Error(), "no object \"Missing\"");
  EXPECT_FALSE(file.GetAs<TDialog>("Strings"));  // another type
  // Reading twice gives two objects.
  EXPECT_TRUE(file.GetAs<TDialog>("Dialog"));
}

TEST(ResourceFile, DamagedFilesGiveErrorsNotCrashes) {
  std::vector<uint8_t> good = Sample();
  uint32_t indexPos = good[6] | (good[7] << 8) | (good[8] << 16) | (good[9] << 24);
  // OpensOk separates damage to the header or index, found by Read, from damage inside an object,
  // which shows only in Get. Cutting the file at indexPos + 5 leaves the count, the key's length
  // byte and two of the six letters of "Dialog".
  struct {
    const char* What;
    std::function<void(std::vector<uint8_t>&)> Damage;
    bool OpensOk;
  } cases[] = {
      {"bad magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, false},
      {"index beyond the end", [](std::vector<uint8_t>& b) { PutU32(b, 6, 0xFFFFFF); }, false},
      {"index inside the header", [](std::vector<uint8_t>& b) { PutU32(b, 6, 3); }, false},
      {"truncated index", [&](std::vector<uint8_t>& b) { b.resize(indexPos + 5); }, false},
      {"object offset past the index", [&](std::vector<uint8_t>& b) { PutU32(b, b.size() - 4, indexPos + 1); }, false},
      {"object runs past the end", [](std::vector<uint8_t>& b) { b[12] = 0xFF; b[13] = 0xFF; }, true},
      {"unregistered type", [](std::vector<uint8_t>& b) { b[10] = 0x77; b[11] = 0x77; }, true},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.Damage(bytes);
    auto read = TResourceFile::Read(std::make_unique<TMemoryStream>(bytes));
    EXPECT_EQ(read.Ok(), c.OpensOk) << c.What << ": " << read.Error();
    if (!read) continue;
    TResourceFile& file = *read.Value();
    bool anyFailed = false;
    // The |= calls Get for every key even after a failure, so loading also goes on after a damaged
    // object.
    for (int i = 0; i < file.Count(); ++i) anyFailed |= !file.Get(file.KeyAt(i));
    EXPECT_TRUE(anyFailed) << c.What;
  }
}

TEST(ResourceFile, DeeplyNestedGroupsAreRefused) {
  RegisterTvTypes();
  // A group holding a group holding ... 40 deep, written by hand.
  TMemoryStream s;
  // Writes each group as its type number, the view fields, a child count, the child itself and a
  // closing -1. Depths 40 down to 0 make 41 groups, the innermost with no child.
  std::function<void(int)> group = [&](int depth) {
    s.WriteU16(stGroup);
    TView view(TRect(0, 0, 10, 10));
    view.Store(s);
    s.WriteU16(depth > 0 ? 1 : 0);
    if (depth > 0) group(depth - 1);
    s.WriteI16(-1);
  };
  group(40);
  s.Seek(0);
  EXPECT_FALSE(s.Get());
  // Looks for the reason, since a mistake in the hand-written bytes would also make Get fail.
  EXPECT_NE(s.ErrorText.find("nested"), std::string::npos);
}
