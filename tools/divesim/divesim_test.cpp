/*
 * Checks the simulated computer from both ends: that the memory and records images built from a
 * scenario decode to the dives they were built from, and that its command mode serves the settings
 * program's sequences. The image tests build a scenario, wrap the bytes in a TMemoryImage, decode
 * them and compare logbooks, also with faults put in on purpose. The scenario tests feed JSON text
 * to the parser and look at its error messages. The command tests first send bytes straight to
 * TSimComputer, then connect it to the link fixture so that the real link code talks to it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "link/decode.h"
#include "link/download.h"
#include "link/dumpfile.h"
#include "link/linkstate.h"
#include "link/markers.h"
#include "link/memimage.h"
#include "tools/divesim/computer.h"
#include "tools/divesim/image_builder.h"
#include "tools/divesim/scenario.h"

namespace {

uint8_t ReverseNibble(uint8_t v) { return NibbleReverse[v & 15]; }

// Wraps the built bytes as a received image of the memory kind, without any check or correction,
// so a test can hand over faulty bytes as they are.
TMemoryImage ImageOf(const TComputerMemory& memory) {
  TMemoryImage image;
  image.Kind = KindMemory;
  std::copy(memory.begin(), memory.end(), image.Bytes.begin());
  return image;
}

// Writes the logbook to a stream as it would be stored, so that two logbooks can be compared in
// one step over everything that is saved.
std::vector<uint8_t> StoredBytes(const TLogbook& logbook) {
  TMemoryStream out;
  out.Put(&logbook);
  return out.Data;
}

// The computer's clock is the scenario's own, which makes the PC's date and time here the moment
// of the download; dive dates are reckoned back from it. NewDivesOnly is off so that every dive of
// the image is inserted.
TDecodeContext At(const TScenario& s) {
  TDecodeContext c;
  c.Clock = s.Clock;
  c.Date = 150000;
  c.Time = 18 * 3600;
  c.NewDivesOnly = false;
  return c;
}

TEST(SimImage, TheDemoDecodesToItsScenario) {
  TScenario s = DemoScenario();
  TMemoryImage image = ImageOf(BuildMemory(s));
  EXPECT_TRUE(image.ChecksumMatches());
  EXPECT_EQ(image.CountMarkers(), image[ProfileCounterAddress]);
  TLogbook logbook;
  ASSERT_EQ(DecodeImage(image, logbook, At(s)).Inserted, 6);
  const TDive* deep = logbook.At(4);
  EXPECT_EQ(deep->DiveTime, 22);
  EXPECT_NEAR(deep->MaxDepth, 4250, 5);
  EXPECT_EQ(deep->WaterTemp, 1175);
  EXPECT_EQ(deep->PressureDrop, 19000);
  // The download is at 18:00, minute 1080. Going back 300 minutes gives 780, or 13:00, and the
  // date below shows a further whole day; the added 1440 keeps the remainder from going negative
  // if the numbers change.
  EXPECT_EQ(deep->StartTime, (18 * 60 - 300 + 1440) % 1440);
  EXPECT_EQ(deep->Date, 150000 - 1);
  // Profiles hold the readings: a header of 24 bytes on this nitrox model, then 7-byte groups
  // (and the words of a group begun).
  ASSERT_NE(deep->Profile, nullptr);
  const size_t readings = s.Dives[4].Depths.size();
  // Each reading takes a two-byte word, and a seventh byte completes a group of three. Four
  // readings would give 24 + 7 + 2 = 33 bytes.
  EXPECT_EQ(deep->Profile->Bytes.size(), 24u + readings / 3 * 7 + readings % 3 * 2);
  for (uint8_t b : deep->Profile->Bytes) EXPECT_NE(b, 0xFF);
  // The demo has a dive without a profile on purpose: the comparisons further down need the null
  // case too.
  EXPECT_EQ(logbook.At(0)->Profile, nullptr);
  EXPECT_EQ(logbook.At(5)->Profile->Bytes[23], 0x65);  // ppO2 index 6, mix 5
}

// The most dives a scenario may hold, each as long as it may be, make far more than the PC's
// receiver takes: refused with the size, never built longer (nor with a length word that wraps).
TEST(SimImage, RecordsImageTheReceiverCannotTakeIsRefused) {
  TScenario s = DemoScenario();
  s.Dives.resize(200, s.Dives.back());
  // 1800 readings make 600 full groups, so each profile needs 24 + 600 * 7 = 4224 bytes and 200
  // dives go far beyond the limit.
  for (TSimDive& d : s.Dives) {
    d.Depths.assign(1800, 30.0);
    d.Profile = true;
  }
  TResult<std::vector<uint8_t>> image = BuildRecordsImage(s);
  ASSERT_FALSE(image);
  EXPECT_NE(image.Error().find("more than the 30719 that the PC takes"), std::string::npos) << image.Error();
  // As many as fit are built, to the last byte the receiver takes.
  while (!image) {
    // Takes off one dive at a time, so the first image that succeeds holds the largest number of
    // these equal dives that fits.
    s.Dives.pop_back();
    image = BuildRecordsImage(s);
  }
  EXPECT_LE(image.Value().size(), MaxRecordsLength);
  // One more dive would add at least its 4224 profile bytes. If the image still had room for them,
  // the builder would have refused too early.
  EXPECT_GT(image.Value().size() + 24 + 600 * 7, MaxRecordsLength);
}

TEST(SimImage, RecordsImageMatchesTheMemoryKind) {
  TScenario s = DemoScenario();
  std::vector<uint8_t> records = BuildRecordsImage(s).Value();
  TMemoryImage c6;
  c6.Kind = KindRecords;
  std::copy(records.begin(), records.end(), c6.Bytes.begin());
  EXPECT_TRUE(c6.ChecksumMatches());
  TMemoryImage aa = ImageOf(BuildMemory(s));
  TLogbook fromRecords, fromMemory;
  DecodeImage(c6, fromRecords, At(s));
  DecodeImage(aa, fromMemory, At(s));
  // The counts must agree before the loop, which uses one index for both logbooks.
  ASSERT_EQ(fromRecords.Count(), fromMemory.Count());
  EXPECT_EQ(fromRecords.ComputerId, fromMemory.ComputerId);
  for (int i = 0; i < fromMemory.Count(); ++i) {
    EXPECT_EQ(fromRecords.At(i)->LogTime, fromMemory.At(i)->LogTime);
    // Compares whether each dive has a profile at all before the bytes are reached through the
    // pointer.
    EXPECT_EQ(fromRecords.At(i)->Profile == nullptr, fromMemory.At(i)->Profile == nullptr);
    if (fromMemory.At(i)->Profile) {
      EXPECT_EQ(fromRecords.At(i)->Profile->Bytes, fromMemory.At(i)->Profile->Bytes);
    }
  }
}

TEST(SimImage, ADumpWithASurplusMarkerDecodesLikeTheCorrectedDownload) {
  TScenario s = DemoScenario();
  TComputerMemory clean = BuildMemory(s);
  TComputerMemory faulty = BuildMemory(s, {.SurplusPair = true});
  // The checksum is set over the faulty bytes. Otherwise the dump could be refused as damaged and
  // the surplus marker would never be looked at.
  SetChecksum(faulty);
  TMemoryImage dump = ImageOf(faulty);
  TLogbook imported;
  TResult<TDecodeResult> result = DecodeDump(dump, imported, At(s));
  ASSERT_EQ(result.Error(), "");
  EXPECT_EQ(result->Inserted, 6);
  // The stray marker became 0xFE; every other profile byte is the computer's.
  TMemoryImage reference = ImageOf(clean);
  TLogbook expected;
  DecodeImage(reference, expected, At(s));
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(imported.At(i)->Profile == nullptr, expected.At(i)->Profile == nullptr) << i;
    if (!expected.At(i)->Profile) continue;
    const auto& got = imported.At(i)->Profile->Bytes;
    const auto& want = expected.At(i)->Profile->Bytes;
    // Equal sizes show that the stray marker was replaced in place and not cut out; they also keep
    // the index loop below within both profiles.
    ASSERT_EQ(got.size(), want.size()) << i;
    int differences = 0;
    for (size_t k = 0; k < got.size(); ++k) differences += got[k] != want[k];
    // Only the last dive's profile holds the stray byte, so it differs in exactly one place and
    // the others in none.
    EXPECT_EQ(differences, i == 5 ? 1 : 0) << i;
  }
  // A damaged dump is refused.
  TMemoryImage damaged = ImageOf(clean);
  // One bit flips without a new checksum. The refusal must also come before any dive is inserted,
  // which the empty logbook shows.
  damaged[500] ^= 1;
  TLogbook untouched;
  EXPECT_NE(DecodeDump(damaged, untouched, At(s)).Error(), "");
  EXPECT_EQ(untouched.Count(), 0);
}

TEST(SimImage, TheDumpOfACorrectedDownloadImportsToTheSameLogbook) {
  const std::filesystem::path keep = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("divesim_dump_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The dump file is written and read by bare name, so the test works in a folder of its own,
  // named after the process, and goes back at the end because later tests share the current
  // directory.
  std::filesystem::current_path(folder);
  TScenario s = DemoScenario();
  // The two faults reach the same state by different ways, more markers in the image than its
  // counter says: one adds a marker pair, the other lowers the counter.
  for (TBuildFaults faults : {TBuildFaults{.SurplusPair = true}, TBuildFaults{.CounterLow = true}}) {
    TComputerMemory received = BuildMemory(s, faults);
    SetChecksum(received);
    // The download corrects the image after its checksum held, decodes it and dumps it.
    TMemoryImage image = ImageOf(received);
    ASSERT_TRUE(image.ChecksumMatches());
    // Makes sure the fault is really there; without it the correction would have nothing to do and
    // the test would prove nothing.
    ASSERT_LT(image[ProfileCounterAddress], image.CountMarkers());
    CorrectMarkers(image, image.CountMarkers(), nullptr);
    TLogbook downloaded;
    DecodeImage(image, downloaded, At(s));
    std::string name = DumpFileName(image);
    ASSERT_EQ(WriteDumpFile(image).Error(), "");
    TResult<TMemoryImage> read = ReadDumpFile(name);
    ASSERT_EQ(read.Error(), "");
    TMemoryImage& dump = read.Value();
    EXPECT_EQ(std::filesystem::file_size(name), DumpFileSize);  // the layout stays
    // Removed before the next round, so that each fault is tested on a file written in that round.
    std::filesystem::remove(name);
    TLogbook imported;
    ASSERT_EQ(DecodeDump(dump, imported, At(s)).Error(), "");
    // Compares the stored form of both logbooks, so a difference in any saved field shows and not
    // only one in the profiles.
    EXPECT_EQ(StoredBytes(imported), StoredBytes(downloaded));
    // Damage in the dump is still refused.
    dump[700] ^= 0x40;
    TLogbook untouched;
    EXPECT_NE(DecodeDump(dump, untouched, At(s)).Error(), "");
  }
  std::filesystem::current_path(keep);
  std::filesystem::remove_all(folder);
}

TEST(SimScenario, NumbersOutOfRangeAbsurdDurationsAndDeepNestingAreRefusedWithAMessage) {
  // Each case pairs a scenario text with a part of the message expected for it. Values such as
  // 1e300 matter because a double that large cannot be converted to an integer: the range has to
  // be tested before the conversion.
  struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {R"({"model": 300})", "model must lie between 0 and 255"},
      {R"({"serial": -1})", "serial must lie between"},
      {R"({"clock": 1e300})", "clock must lie between"},
      {R"({"next_slot": -5})", "next_slot must lie between 0 and 36"},
      {R"({"ring_start": 99999999999})", "ring_start must lie between"},
      {R"({"settings": {"100": 1}})", "settings address must lie between 1981 and 2035"},
      {R"({"settings": {"2002": 256}})", "settings 2002 must lie between 0 and 255"},
      {R"({"dives": [{"minutes": 2000000000}]})", "dive 1: minutes must lie between 1 and 600"},
      {R"({"dives": [{"minutes": 1e300}]})", "dive 1: minutes must lie between"},
      {R"({"dives": [{"max_depth": -3}]})", "dive 1: max_depth must lie between 0 and 250"},
      {R"({"dives": [{"depths": []}]})", "dive 1: depths must be a list of 1 to 1800 readings"},
      {R"({"dives": [{"depths": [1, "x"]}]})", "dive 1: depth is not a number"},
      {R"({"dives": [{"depths": [1, 2], "marks": [[5, 1]]}]})", "dive 1: marks index must lie between 0 and 1"},
      {R"({"dives": [{}, {"temperature": 99}]})", "dive 2: temperature must lie between -5 and 45"},
      {R"({"dives": [{"minutes_before": -1}]})", "dive 1: minutes_before must lie between"},
      {R"({"dives": [{"mix": "0x1G"}]})", "dive 1: mix is not a number"},
      {R"({"model": "99999999999999999999"})", "model is not a number"},
      {R"([1])", "a scenario is a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScenario(c.Text, error)) << c.Text;
    // Searches for a part of the message, since several cases give only its beginning and leave
    // out the limits.
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Text << ": " << error;
  }
  // A parser that calls itself for each bracket would need 100000 nested calls here and could run
  // out of stack, so the depth must be limited while parsing.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string error;
  EXPECT_FALSE(ParseScenario(deep, error));
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
  // The limits themselves are taken.
  auto s = ParseScenario(R"({"model": "0xFF", "next_slot": 36, "dives": [{"minutes": 600, "max_depth": 250}]})", error);
  ASSERT_TRUE(s) << error;
  // 600 minutes at three readings a minute make 1800, which is also the longest list of depths
  // accepted, so the two limits agree.
  EXPECT_EQ(s->Dives[0].Depths.size(), 1800u);
}

TEST(SimComputer, CommandModeAndMemoryAccess) {
  TComputerMemory memory{};
  // The two nibbles differ, so a mix-up of low and high shows in the cells read back below.
  memory[UnitModeAddress] = 0x3C;
  TSimComputer c(memory);
  EXPECT_TRUE(c.Receive(0x90).empty());  // not in command mode yet
  EXPECT_EQ(c.Receive(0x55), std::vector<uint8_t>{0x55});
  EXPECT_EQ(c.Receive(0xDD), std::vector<uint8_t>{0xDD});
  EXPECT_EQ(c.Receive(0x33), std::vector<uint8_t>{0x33});
  ASSERT_TRUE(c.InCommandMode());
  // Request block at 0x10: the unit and mode byte's address as nibbles 2, 13, then cell 0x14 = 14
  // (its high part 7, twice), type 2.
  c.Receive(0x98);
  // The byte before carried a reversed 1 for the pointer's high nibble and this one a 0 for the
  // low nibble, so the block starts at 0x10.
  c.Receive(0x70);
  // Each store moves the pointer on by one, which fills 0x10 to 0x15 in order. The address is 2 +
  // 13 * 16 + 7 * 256 = 0x7D2, or 2002.
  for (uint8_t v : {2, 13, 0, 0, 14, 2}) c.Receive(static_cast<uint8_t>(0xC0 + ReverseNibble(v)));
  EXPECT_EQ(c.Receive(0xE5), (std::vector<uint8_t>{0xE5, '!'}));
  EXPECT_EQ(c.Base[0x12], 0xC);
  EXPECT_EQ(c.Base[0x13], 0x3);
  // Changes only the low nibble in the data cells. The high nibble 3 is still there from the read,
  // so the execute write stores 0x35.
  c.Base[0x12] = 0x5;
  EXPECT_EQ(c.Receive(0xE6), (std::vector<uint8_t>{0xE6, '!'}));
  EXPECT_EQ(c.Memory[UnitModeAddress], 0x35);
  EXPECT_EQ(c.Log.back(), "write 0x35 to address 0x7D2");
  // Fetch from the pointer: the reply carries the reversed nibble.
  c.Receive(0x98);
  c.Receive(0x74);  // pointer 0x12
  // 5 is 0101 in bits and 1010 reversed, so the reply byte is 0x4A.
  EXPECT_EQ(c.Receive(0xA0), (std::vector<uint8_t>{0xA0, static_cast<uint8_t>(0x40 | ReverseNibble(5)), '!'}));
  EXPECT_EQ(c.Receive(0x01), (std::vector<uint8_t>{0x01, '?'}));
  // Release is echoed without the '!' that ends other accepted commands, because the computer
  // leaves command mode with it.
  EXPECT_EQ(c.Receive(0xE7), std::vector<uint8_t>{0xE7});
  EXPECT_FALSE(c.InCommandMode());
  EXPECT_TRUE(c.Released());
  // The attention byte enters command mode at any time.
  EXPECT_EQ(c.Receive(0xFF), (std::vector<uint8_t>{0xFF, '!'}));
  EXPECT_TRUE(c.InCommandMode());
}

TEST(SimScenario, ParsesAndRejects) {
  std::string error;
  auto s = ParseScenario(R"({"kind": "C6", "model": "0x2C", "serial": 77,
    "dives": [{"depths": [0, 3, 6, 3, 0], "temperature": 12.5, "pressure_used": 100, "minutes_before": 60},
              {"max_depth": 10, "minutes": 20, "surface_interval": 45}]})", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->Kind, KindRecords);
  EXPECT_EQ(s->Model, 0x2C);
  ASSERT_EQ(s->Dives.size(), 2u);
  // 20 minutes at three readings a minute.
  EXPECT_EQ(s->Dives[1].Depths.size(), 60u);
  auto e = BuildLogEntry(*s, 0);
  // 100 * 128 / 176 is 72.7, which rounds to 73.
  EXPECT_EQ(e[EntryPressureUsed], 73);  // 100 bar on a model whose unit is 176/128 bar
  // The entry counts quarters of a degree: 12.5 * 4 = 50.
  EXPECT_EQ(e[EntryWaterTemp], 50);
  auto second = BuildLogEntry(*s, 1);
  EXPECT_EQ(second[EntryFlags] & EntryRepetitive, EntryRepetitive);
  // The minutes are stored as decimal digits, one to a nibble, so 45 becomes 0x45 and not 0x2D.
  EXPECT_EQ(second[EntrySurfaceMinutes], 0x45);
  // Three kinds of refusal: an unknown kind, text where a list is needed, and input that is no
  // JSON at all.
  EXPECT_FALSE(ParseScenario("{\"kind\": \"XX\"}", error));
  EXPECT_FALSE(ParseScenario("{\"dives\": [{\"depths\": \"deep\"}]}", error));
  EXPECT_FALSE(ParseScenario("not json", error));
}

}  // namespace

#include "link/serial.h"
#include "link/settings_link.h"
#include "link/testing.h"

namespace {

// qc's sequences against the simulated computer, byte for byte through COM2's registers.
class QcCommands : public LinkFixture {
 protected:
  // Builds a fresh computer for each test, so writes of one test do not reach the next. Each byte
  // the link sends goes to Receive, and what that returns is the answer on the line; an empty
  // answer is silence.
  void SetUp() override {
    LinkFixture::SetUp();
    TScenario s = DemoScenario();
    Computer = std::make_unique<TSimComputer>(BuildMemory(s));
    Line.Reply = [this](uint8_t c) { return Computer->Receive(c); };
    Link.State.Program = TLinkProgram::Qc;
    Link.State.Port = 1;
  }
  std::unique_ptr<TSimComputer> Computer;
};

TEST_F(QcCommands, DirectReadGivesTheMemorysSettings) {
  TDirectRead r = ReadSettingsDirect(Link);
  EXPECT_FALSE(r.TimedOut);
  const TComputerMemory& m = Computer->Memory;
  EXPECT_EQ(r.Bytes.Model, m[ModelCodeAddress]);
  EXPECT_EQ(r.Bytes.Pressure, m[PressureSettingAddress]);
  EXPECT_EQ(r.Bytes.ScaleA, m[ScaleFactorAAddress]);
  // The counter is stored high byte first, unlike the nibble cells, which start with the low part.
  EXPECT_EQ(r.Bytes.Counter, m[CounterValueAddress] << 8 | m[CounterValueAddress + 1]);
  EXPECT_EQ(r.Bytes.Serial, DemoScenario().Serial);
  EXPECT_FALSE(r.Flags.Warning);
  // The constructor of TSimComputer fills the contents cells with a value for a computer that is
  // not empty, and the link reads it from there.
  EXPECT_FALSE(r.Flags.Empty);
  // The read must end with the release command, or the computer would stay in command mode.
  EXPECT_TRUE(Computer->Released());
}

TEST_F(QcCommands, WriteReachesMemoryAndWorkingCopies) {
  TSettingsToWrite w{1, 1, 70, 40, 9};
  TFinishFlags flags = WriteSettingsCommands(Link, w, 0xF2);
  EXPECT_FALSE(Link.State.TimeoutFlag);
  EXPECT_FALSE(flags.Warning);
  const TComputerMemory& m = Computer->Memory;
  // The first two ones of the settings end up as bits 0 and 1 of this single byte, which makes 3.
  EXPECT_EQ(m[UnitModeAddress], 3);
  EXPECT_EQ(m[PpO2LimitAddress], 9);
  EXPECT_EQ(m[PressureSettingAddress], 70);
  EXPECT_EQ(m[AdjustSettingAddress], 40);
  // Reads a working cell, or with `next` the one after it, where the high nibble of a two-cell
  // value lies.
  auto cell = [&](TPagedCell at, int next = 0) { return Computer->Pages[at.Page][at.Cell + next]; };
  EXPECT_EQ(cell(UnitSystemCell), UnitCellImperial);
  EXPECT_EQ(cell(PpO2LimitCell), 9);
  EXPECT_EQ(cell(UnitModeCells), 3);
  // 70 is 0x46, so the first cell holds 6 and the second 4. Memory and cells are checked apart
  // because the computer does not copy a write from one to the other.
  EXPECT_EQ(cell(PressureSettingCells), 70 & 15);
  EXPECT_EQ(cell(PressureSettingCells, 1), 70 >> 4);
  EXPECT_EQ(cell(AdjustSettingCells, 1), 40 >> 4);
}

TEST_F(QcCommands, NoAnswerSetsTheFlagAndSendsNoMore) {
  Computer->NoAnswer = true;
  TDirectRead r = ReadSettingsDirect(Link);
  EXPECT_TRUE(r.TimedOut);
  // After the first unanswered byte the link has to stop; sending the rest of the sequence would
  // make this count larger.
  EXPECT_EQ(Line.Written.size(), 1u);  // the attention byte only
}

}  // namespace
