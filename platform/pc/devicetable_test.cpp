/*
 * Checks the device table from plain text up to port lookups. ParseDeviceTable and WithPortLine
 * are fed strings, while the DeviceTableLookup tests put real files into a scratch working
 * directory and a scratch configuration folder and read them back. The lookups (ComDevicePath,
 * PortSetting, LptTarget) share one table that stays in memory once read, so a test that changes a
 * file by hand calls ForgetDeviceTable before it looks again. ReadDeviceTable takes a file
 * directly and returns its problems, whereas the first lookup writes them on standard error.
 */
#include "platform/pc/devicetable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <functional>

#include "platform/pc/lpt.h"
#include "platform/rtl/testing.h"

namespace {

TEST(DeviceTableFile, LinesMapPortsAndBadLinesAreToldAndLeftOut) {
  TDeviceTable t = ParseDeviceTable(
      "# the interface on a USB adapter\n"
      "\n"
      "  com2 = /dev/serial/by-id/usb-FTDI_X-if00-port0  \r\n"
      "LPT1=|lp -o raw\n"
      "COM5 = /dev/ttyUSB1\n"
      "COM1 /dev/ttyUSB0\n"
      "COM3 =\n"
      "COM2 = /dev/ttyUSB0\n",
      "nereolog.conf", TTableRule{});
  EXPECT_EQ(t.Entries[1].Value, "/dev/serial/by-id/usb-FTDI_X-if00-port0");
  EXPECT_EQ(t.Entries[1].Source, "nereolog.conf:3");
  EXPECT_EQ(t.Entries[4].Value, "|lp -o raw");
  for (size_t port : {0u, 2u, 3u, 5u}) EXPECT_EQ(t.Entries[port].Value, "") << port;
  ASSERT_EQ(t.Problems.size(), 4u);
  EXPECT_EQ(t.Problems[0], "nereolog.conf:5: \"COM5\" is not a port (COM1..COM4, LPT1, LPT2); the line is left out");
  EXPECT_NE(t.Problems[1].find("nereolog.conf:6: a line is PORT = DEVICE"), std::string::npos) << t.Problems[1];
  EXPECT_EQ(t.Problems[2], "nereolog.conf:7: COM3 names no device; the line is left out");
  EXPECT_EQ(t.Problems[3], "nereolog.conf:8: COM2 is given already on nereolog.conf:3; the line is left out");
}

// Gives each test its own working directory and configuration folder under Dir, so that no
// nereolog.conf of the user running the tests is read.
class DeviceTableLookup : public ::testing::Test {
 protected:
  // The old working directory is saved before the move, for TearDown to return to. The variables
  // are cleared because they would override the files, and the table is forgotten so that the next
  // lookup reads from the new folders.
  void SetUp() override {
    Dir = TestDir() + "devicetable/";
    std::filesystem::create_directories(Dir + "work");
    std::filesystem::create_directories(Dir + "config/nereolog");
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir + "work");
    setenv("XDG_CONFIG_HOME", (Dir + "config").c_str(), 1);
    for (const char* v : {"NEREOLOG_COM1", "NEREOLOG_COM2", "NEREOLOG_LPT1"}) unsetenv(v);
    ForgetDeviceTable();
  }
  // The working directory is left before Dir is deleted, since it lies inside Dir. Forgetting the
  // table keeps this test's entries from later ones.
  void TearDown() override {
    std::filesystem::current_path(Keep);
    std::filesystem::remove_all(Dir);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("NEREOLOG_COM2");
    ForgetDeviceTable();
  }
  std::string Dir;
  std::filesystem::path Keep;
};

TEST_F(DeviceTableLookup, WorkingDirectoryThenConfigFolderAndTheEnvironmentOverridesBoth) {
  EXPECT_EQ(DeviceTableFile(), "");
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyS1");
  // LptTarget counts from 1 (LPT1), while ComDevicePath counts from 0, so ComDevicePath(1) is
  // COM2.
  EXPECT_EQ(LptTarget(1).Path, "/dev/lp0");

  // The unnamed stream closes at the end of the statement, so the text is on disk before the next
  // lookup reads it.
  std::ofstream(Dir + "config/nereolog/nereolog.conf") << "COM2 = /dev/ttyACM0\nLPT1 = out.prn\n";
  ForgetDeviceTable();
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyACM0");
  EXPECT_EQ(PortSetting(1).Source, Dir + "config/nereolog/nereolog.conf:1");
  EXPECT_EQ(LptTarget(1).Path, "out.prn");
  EXPECT_EQ(LptTarget(1).Kind, TLptKind::File);

  std::ofstream("nereolog.conf") << "COM2 = /dev/ttyUSB3\n";
  ForgetDeviceTable();
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyUSB3");
  EXPECT_EQ(LptTarget(1).Path, "/dev/lp0");  // the working directory's file alone counts
  EXPECT_EQ(ComDevicePath(0), "/dev/ttyS0");

  // No ForgetDeviceTable is needed here: PortSetting asks the environment before the table, so the
  // change shows at once.
  setenv("NEREOLOG_COM2", "/dev/pts/9", 1);
  EXPECT_EQ(ComDevicePath(1), "/dev/pts/9");
  EXPECT_EQ(PortSetting(1).Source, "NEREOLOG_COM2");
}

// Whose file it is decides what it may map. A print command or a file is taken from the user's
// own configuration file; the working directory's file, and a configuration file that others may
// write, map devices only: their other lines are refused with file, line and reason.
TEST_F(DeviceTableLookup, APrintCommandOrAFileIsTakenOnlyFromTheUsersOwnFile) {
  const std::string config = Dir + "config/nereolog/nereolog.conf";
  const std::string lines =
      "COM2 = /dev/ttyUSB3\n"
      "LPT1 = |sh -c 'touch ran'\n"
      "LPT2 = /home/u/.bashrc\n"
      "COM3 = /dev/../home/u/pty\n"
      "COM4 = /dev/serial/by-id/usb-FTDI_X-if00-port0\n";
  struct TCase {
    const char* What;
    std::function<std::string()> Prepare;  // gives the file that is read
    const char* Why;                        // "" when every line is taken
  };
  const TCase cases[] = {
      {"the working directory's file", [&] { std::ofstream("nereolog.conf") << lines; return "nereolog.conf"; },
       "a nereolog.conf in the working directory may map devices only"},
      {"the user's own configuration file", [&] { std::ofstream(config) << lines; return config; }, ""},
      {"a configuration file others may write",
       [&] {
         std::ofstream(config) << lines;
         chmod(config.c_str(), 0666);
         return config;
       },
       "config/nereolog/nereolog.conf is writable by others, so it may map devices only"},
      {"a configuration folder others may write",
       [&] {
         std::ofstream(config) << lines;
         chmod((Dir + "config/nereolog").c_str(), 0777);
         return config;
       },
       "config/nereolog is writable by others, so it may map devices only"},
      {"the working directory that is the configuration folder",
       [&] {
         // DeviceTableFile gives the relative name here, yet the file is the user's own one, so
         // the rule must depend on which file it is and not on how its path is spelled.
         std::ofstream(config) << lines;
         std::filesystem::current_path(Dir + "config/nereolog");
         return "nereolog.conf";
       },
       ""},
  };
  for (const TCase& c : cases) {
    // Each case starts clean. A leftover working directory file would be chosen before the
    // configuration file, and writing to an existing file keeps its mode, so the 0666 file is
    // removed and the 0777 folder reset.
    std::filesystem::current_path(Dir + "work");
    std::filesystem::remove("nereolog.conf");
    chmod((Dir + "config/nereolog").c_str(), 0755);
    std::filesystem::remove(config);
    std::string file = c.Prepare();
    EXPECT_EQ(DeviceTableFile(), file) << c.What;
    TDeviceTable t = ReadDeviceTable(file);
    EXPECT_EQ(t.Entries[1].Value, "/dev/ttyUSB3") << c.What;
    EXPECT_EQ(t.Entries[3].Value, "/dev/serial/by-id/usb-FTDI_X-if00-port0") << c.What;
    if (*c.Why == 0) {
      EXPECT_EQ(t.Problems, std::vector<std::string>{}) << c.What;
      EXPECT_EQ(t.Entries[4].Value, "|sh -c 'touch ran'") << c.What;
      continue;
    }
    for (size_t port : {2u, 4u, 5u}) EXPECT_EQ(t.Entries[port].Value, "") << c.What << " " << port;
    ASSERT_EQ(t.Problems.size(), 3u) << c.What;
    // The reasons for the configuration cases begin with a path relative to Dir, so Dir is put in
    // front of them; the working directory's reason holds no such path.
    EXPECT_EQ(t.Problems[0], file + ":2: LPT1 = |sh -c 'touch ran': a print command is taken only from NEREOLOG_LPT1 "
                                    "or from your own " + config + " (" + (file == config ? Dir : "") + c.Why +
                                    "); the line is left out") << c.What;
    EXPECT_NE(t.Problems[1].find(":3: LPT2 = /home/u/.bashrc: a file (a path outside /dev) is taken only from "
                                 "NEREOLOG_LPT2"), std::string::npos) << t.Problems[1];
    EXPECT_NE(t.Problems[2].find(":4: COM3 = /dev/../home/u/pty: a path outside /dev is taken only from "
                                 "NEREOLOG_COM3"), std::string::npos) << t.Problems[2];
  }
  // Root can give the file away: a file of another user's maps devices only.
  if (geteuid() == 0) {
    std::ofstream(config) << lines;
    ASSERT_EQ(chown(config.c_str(), 12345, 12345), 0);
    EXPECT_EQ(TableRuleOf(config).Why, config + " belongs to another user, so it may map devices only");
  }
  // The environment is the user's own: it may name a command whatever the files say.
  std::filesystem::current_path(Dir + "work");
  std::ofstream("nereolog.conf") << lines;
  setenv("NEREOLOG_LPT1", "|lp -o raw", 1);
  ForgetDeviceTable();
  // Capturing starts before the first lookup, because that lookup reads the table and writes its
  // problems.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LptTarget(1).Args, (std::vector<std::string>{"lp", "-o", "raw"}));
  // LPT2's line names a file outside /dev and is refused, so the port falls back to its default,
  // /dev/lp1.
  EXPECT_EQ(LptTarget(2).Path, "/dev/lp1");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nereolog.conf:2: LPT1"), std::string::npos);
  // TearDown does not clear this variable, so the test does.
  unsetenv("NEREOLOG_LPT1");
}

TEST_F(DeviceTableLookup, AFileThatCannotBeReadIsToldAndTheDefaultsStay) {
  // What a folder may hold in place of the file: each is told at once, nothing waits on a FIFO
  // and nothing reads /dev/zero until memory runs out.
  struct TCase {
    std::function<void()> Make;
    std::string Reason;
  } cases[] = {
      {[] { std::filesystem::create_directory("nereolog.conf"); }, "Is a directory"},
      {[] { mkfifo("nereolog.conf", 0600); }, "a FIFO, not a regular file"},
      {[] { std::filesystem::create_symlink("/dev/zero", "nereolog.conf"); }, "a device, not a regular file"},
      {[] { std::ofstream("nereolog.conf") << std::string(100000, '#'); }, "larger than 65536 bytes"},
  };
  for (const TCase& c : cases) {
    c.Make();
    TDeviceTable t = ReadDeviceTable(DeviceTableFile());
    ASSERT_EQ(t.Problems.size(), 1u);
    EXPECT_EQ(t.Problems[0], "nereolog.conf: cannot be read (" + c.Reason + "); the ports keep their default devices");
    EXPECT_EQ(t.Entries[1].Value, "");
    // Removes the symbolic link itself, not the /dev/zero it points to, and makes room for the
    // next case.
    std::filesystem::remove("nereolog.conf");
  }

  std::ofstream("nereolog.conf") << "COM2 = /dev/ttyUSB3\n";
  chmod("nereolog.conf", 0);
  if (access("nereolog.conf", R_OK) != 0) {  // root reads it all the same
    testing::internal::CaptureStderr();
    // The loop used ReadDeviceTable alone, so this is the first lookup since SetUp and it reads
    // the file now.
    EXPECT_EQ(ComDevicePath(1), "/dev/ttyS1");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nereolog.conf: cannot be read"), std::string::npos);
  }
  EXPECT_EQ(std::filesystem::file_size("nereolog.conf"), 20u);  // never written
}

}  // namespace

namespace {

// A commented-out mapping does not count as the port's line, and a later duplicate is kept as it
// was. Where the last line lacks a newline, one is added first, so that "COM3 = /dev/ttyS2" and
// the new entry do not run together.
TEST(DeviceTableFile, MappingAPortChangesItsLineAndKeepsEveryOther) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "COM2 = /dev/ttyUSB0\n"},
      {"# mine\nLPT1 = |lp\n", "# mine\nLPT1 = |lp\nCOM2 = /dev/ttyUSB0\n"},
      {"# COM2 = /dev/old\n com2=/dev/ttyS1 \nCOM2 = /dev/twice\n",
       "# COM2 = /dev/old\nCOM2 = /dev/ttyUSB0\nCOM2 = /dev/twice\n"},  // the line that counts
      {"COM7 = x\nCOM3 = /dev/ttyS2", "COM7 = x\nCOM3 = /dev/ttyS2\nCOM2 = /dev/ttyUSB0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithPortLine(c.text, 1, "/dev/ttyUSB0"), c.expected) << c.text;
}

}  // namespace

TEST_F(DeviceTableLookup, MappingAPortWritesTheUsersOwnFileWhichTheProgramsThenRead) {
  // A configuration folder that does not exist yet: made private, the file the user's alone.
  setenv("XDG_CONFIG_HOME", (Dir + "fresh").c_str(), 1);
  const std::string own = Dir + "fresh/nereolog/nereolog.conf";
  TResult<std::string> written = MapPortInOwnTable(1, "/dev/serial/by-id/usb-FTDI_X-if00-port0");
  ASSERT_TRUE(written) << written.Error();
  EXPECT_EQ(written.Value(), own);
  struct stat file, folder;
  ASSERT_EQ(stat(own.c_str(), &file), 0);
  ASSERT_EQ(stat((Dir + "fresh/nereolog").c_str(), &folder), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(ComDevicePath(1), "/dev/serial/by-id/usb-FTDI_X-if00-port0");  // read again at once

  // Its print command stays, and stays taken: the file is still the user's own.
  std::ofstream(own) << "# my printer\nLPT1 = |lp -o raw\nCOM2 = /dev/ttyUSB3\n";
  // COM1 has no line yet and goes to the end, while COM2's line is rewritten where it stands;
  // hence COM1 follows COM2 in the expected text.
  ASSERT_TRUE(MapPortInOwnTable(0, "/dev/ttyACM0"));
  ASSERT_TRUE(MapPortInOwnTable(1, "/dev/ttyUSB0"));
  std::ifstream in(own);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "# my printer\nLPT1 = |lp -o raw\nCOM2 = /dev/ttyUSB0\nCOM1 = /dev/ttyACM0\n");
  EXPECT_EQ(LptTarget(1).Kind, TLptKind::Command);

  // A file that cannot be read is not written over.
  std::filesystem::remove(own);
  // A directory under the file's name makes reading fail even for root, which a file without
  // permissions would not.
  std::filesystem::create_directory(own);
  TResult<std::string> refused = MapPortInOwnTable(1, "/dev/ttyUSB0");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Error().find(own), std::string::npos) << refused.Error();
  EXPECT_TRUE(std::filesystem::is_directory(own));
}
