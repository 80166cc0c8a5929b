/*
 * Checks that the ways of opening a file agree on what they refuse and why, and that regular files
 * read normally up to the size limit. The refusals use real directories, FIFOs, sockets and
 * devices, because the decision rests on the type the system reports. A regression that waits on
 * the FIFO would show as a hanging test, not as a failed comparison.
 */
#include "platform/rtl/readfile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/testing.h"

namespace {

// What a reader is handed in place of a file; each is refused at once with its reason (a FIFO
// without a writer would block an open, /dev/zero would never end).
TEST(ReadFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  const std::string dir = TestDir() + "refused/";
  std::filesystem::create_directories(dir + "folder.LOG");
  ASSERT_EQ(mkfifo((dir + "fifo.LOG").c_str(), 0600), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = dir + "socket";
  // The address starts zeroed and the copy leaves the last byte alone, so the path stays
  // terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  // Binding is what creates the socket's name in the folder; nothing needs to listen on it.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Links are followed, so the reason expected is that of the FIFO, not one about the link.
  std::filesystem::create_symlink(dir + "fifo.LOG", dir + "link-to-fifo");
  struct TCase {
    std::string Path, Reason;
  } cases[] = {
      {dir + "folder.LOG", "Is a directory"},
      {dir + "fifo.LOG", "a FIFO, not a regular file"},
      {dir + "link-to-fifo", "a FIFO, not a regular file"},
      {"/dev/zero", "a device, not a regular file"},
      {"/dev/null", "a device, not a regular file"},
      {socketPath, "a socket, not a regular file"},
      {dir + "missing", "No such file or directory"},
  };
  for (const TCase& c : cases) {
    // Adds the path to each failure message, as the checks below are the same for every row.
    SCOPED_TRACE(c.Path);
    TResult<int> file = OpenRegularFile(c.Path);
    EXPECT_FALSE(file);
    EXPECT_EQ(file.Error(), c.Reason);
    EXPECT_EQ(ReadSmallFile(c.Path, 100).Error(), c.Reason);
    TFileIn in(c.Path);
    EXPECT_FALSE(in);
    EXPECT_EQ(in.Error, c.Reason);
    TBufStream stream(c.Path, stOpenRead, 512);
    EXPECT_EQ(stream.Status, stInitError);
    EXPECT_EQ(stream.ErrorMessage(), c.Reason);  // no position: nothing was read
  }
  close(sock);
}

TEST(ReadFile, ReadsRegularFilesAndLinksToThemWithinTheBound) {
  const std::string dir = TestDir() + "regular/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "small.conf") << "COM2 = /dev/ttyUSB0\n";
  std::filesystem::create_symlink(dir + "small.conf", dir + "link.conf");
  // More than the reader's 65536-byte buffer, so the size has to be added up over several reads.
  std::ofstream(dir + "large.conf") << std::string(70000, '#');

  for (const std::string name : {"small.conf", "link.conf"}) {
    TResult<std::string> contents = ReadSmallFile(dir + name, 100);
    ASSERT_TRUE(contents) << contents.Error();
    EXPECT_EQ(contents.Value(), "COM2 = /dev/ttyUSB0\n");
    TFileIn in(dir + name);
    std::string word;
    EXPECT_TRUE(in >> word) << in.Error;
    EXPECT_EQ(word, "COM2");
  }
  // The limit is inclusive: 70000 bytes pass at 70000, and one less refuses them.
  EXPECT_TRUE(ReadSmallFile(dir + "large.conf", 70000));
  EXPECT_EQ(ReadSmallFile(dir + "large.conf", 69999).Error(), "larger than 69999 bytes");

  // The descriptor reads normally: the open's no-wait mode is gone.
  TResult<int> file = OpenRegularFile(dir + "small.conf");
  ASSERT_TRUE(file) << file.Error();
  // A flag left over from the open would be passed on to whoever reads from the descriptor.
  EXPECT_EQ(fcntl(file.Value(), F_GETFL) & O_NONBLOCK, 0);
  close(file.Value());
}

}  // namespace
