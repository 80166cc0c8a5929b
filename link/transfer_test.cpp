/*
 * Drives TTransfer through whole downloads and checks its result codes, the receiver's state and
 * the line settings. In interrupt mode Feed hands bytes straight to DownloadReceiverStep, and
 * Transfer.Step then does the foreground part and judges what has arrived; in polled mode the
 * bytes wait in Line.Incoming and RunPolled reads them itself. Both ways share the fixture's Link,
 * so a test that changes the program or the mode closes the transfer, sets Link.State, and then
 * builds and opens a new TTransfer.
 */
#include "link/transfer.h"

#include "link/memimage.h"
#include "link/receiver.h"
#include "link/serial.h"
#include "link/testing.h"

namespace {

class TransferTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    ASSERT_EQ(Transfer.Open(), "");
    // Feed passes no line status along, so a status without error bits is set here by hand; 0x61
    // means byte received and transmitter empty.
    Link.State.LastStatus = 0x61;
  }
  void TearDown() override {
    Transfer.Close();
    LinkFixture::TearDown();
  }
  void Feed(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) DownloadReceiverStep(Link, b);
  }
  // Header, the 0x00, then the data of a kind-0xAA image.
  void FeedMemory(const std::vector<uint8_t>& data) {
    Feed({0xAA, 0x00});
    Feed(data);
  }
  TTransfer Transfer{Link};
};

// A memory image of zeros whose checksum word is 0x01FE, low byte first, which is 510. The
// receiver's sum is expected to reach 510 as well, though the two checksum bytes themselves add up
// to only 0xFE + 0x01 = 255.
std::vector<uint8_t> ZeroMemoryWithSum() {
  std::vector<uint8_t> data(MemoryImageLength, 0);
  data[ChecksumAddress] = 0xFE;
  data[ChecksumAddress + 1] = 0x01;
  return data;
}

TEST_F(TransferTest, AllZeroMemoryIsVerifiedBy510) {
  FeedMemory(ZeroMemoryWithSum());
  EXPECT_EQ(Transfer.Step(), TransferDone);
  EXPECT_EQ(Link.Image.Kind, KindMemory);
}

TEST_F(TransferTest, BytesAfterTheLengthAreDroppedAndTheSumStays) {
  std::vector<uint8_t> data = ZeroMemoryWithSum();
  data.insert(data.end(), {0x33, 0x44});
  FeedMemory(data);
  EXPECT_EQ(Link.State.Index, MemoryImageLength);
  EXPECT_EQ(Link.State.Sum, 510);
  EXPECT_EQ(Link.Image[MemoryImageLength], 0);
  EXPECT_EQ(Transfer.Step(), TransferDone);
}

TEST_F(TransferTest, ProgressColumns) {
  EXPECT_EQ(Transfer.ProgressColumn(), -1);
  FeedMemory(std::vector<uint8_t>(1023, 0));
  EXPECT_EQ(Transfer.ProgressColumn(), 4 + 16);
  EXPECT_EQ(Transfer.Step(), 0);
}

TEST_F(TransferTest, WrongChecksumOrLineErrorFails) {
  std::vector<uint8_t> data = ZeroMemoryWithSum();
  data[100] = 1;
  FeedMemory(data);
  EXPECT_EQ(Transfer.Step(), TransferFailed);

  Transfer = TTransfer{Link};
  Transfer.Open();
  Feed({0xAA, 0x00, 0x00});
  Link.State.LastStatus = 0x61 | 0x08;  // a framing error ends the transfer at once
  Feed({0x00});
  EXPECT_EQ(Transfer.Step(), TransferFailed);
}

TEST_F(TransferTest, RecordsImageOfTwelveBytesWithHandshake) {
  // The 0xC6 header; the foreground answers 0xAA at 4800 baud, the echo moves on, back to 19200.
  Feed({0xC6, 0x00});
  EXPECT_EQ(Link.State.Receiver, TReceiverState::AnswerDue);
  EXPECT_EQ(Transfer.Step(), 0);
  EXPECT_EQ(Link.State.Receiver, TReceiverState::AnswerSent);
  EXPECT_EQ(Line.Written, std::vector<uint8_t>{0xAA});
  EXPECT_EQ(ComPort(1)->Format().Baud, 4800u);
  // 0x2F9 is COM2's interrupt enable register; 1 means receive interrupts are on, without which
  // the echo would go unnoticed.
  EXPECT_EQ(In(0x2F9), 0x01);
  Feed({0xAA});
  EXPECT_EQ(Transfer.Step(), 0);
  EXPECT_EQ(Link.State.Receiver, TReceiverState::Data);
  EXPECT_EQ(ComPort(1)->Format().Baud, 19200u);
  EXPECT_EQ(In(0x2F9), 0x01);
  // The first word is the length, 0x000C = 12, low byte first, and counts itself and the checksum.
  // The ten bytes here add up to 12 + 36 = 48, so the checksum bytes are 0x30 and 0x00. Sum is
  // expected to stay 48, so those two are not added.
  std::vector<uint8_t> image = {0x0C, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
  uint16_t sum = 0;
  for (uint8_t b : image) sum = static_cast<uint16_t>(sum + b);
  image.push_back(static_cast<uint8_t>(sum & 0xFF));
  image.push_back(static_cast<uint8_t>(sum >> 8));
  image.push_back(0x99);  // beyond the length
  Feed(image);
  EXPECT_EQ(Link.State.Index, 12);
  EXPECT_EQ(Link.State.Sum, sum);
  EXPECT_EQ(Transfer.Step(), TransferDone);
  EXPECT_EQ(Link.Image.Kind, KindRecords);
}

// The lengths are 0x7800 = 30720, 0xFFFF = 65535 and 1; the last is less than the two length bytes
// themselves.
TEST_F(TransferTest, RecordsLengthThatTheImageCannotHoldFails) {
  for (std::vector<uint8_t> length : {std::vector<uint8_t>{0x00, 0x78}, std::vector<uint8_t>{0xFF, 0xFF},
                                      std::vector<uint8_t>{0x01, 0x00}}) {
    Transfer = TTransfer{Link};
    Transfer.Open();
    Link.State.Kind = 0;
    Feed({0xC6, 0x00});
    Transfer.Step();
    Feed({0xAA});
    Transfer.Step();
    Feed(length);
    Feed(std::vector<uint8_t>(100, 0x11));
    EXPECT_EQ(Transfer.Step(), TransferFailed);
    EXPECT_EQ(Link.State.Index, 2);  // nothing stored after the length
  }
}

// For qc the sum starts at 510, and an 0xC6 leaves the receiver waiting for a header, so the 0xAA
// image sent next is still taken. A wrong sum gives 110 here, where qd gives 2.
TEST_F(TransferTest, QcReceiverKnowsKindAAOnly) {
  Transfer.Close();
  Link.State.Program = TLinkProgram::Qc;
  Transfer = TTransfer{Link};
  Transfer.Open();
  EXPECT_EQ(Link.State.Sum, 510);
  Feed({0xC6, 0x00});
  EXPECT_EQ(Link.State.Receiver, TReceiverState::Header);
  FeedMemory(ZeroMemoryWithSum());
  EXPECT_EQ(Link.State.Receiver, TReceiverState::Data);
  EXPECT_EQ(Transfer.Step(), TransferDone);

  Transfer = TTransfer{Link};
  Transfer.Open();
  std::vector<uint8_t> data = ZeroMemoryWithSum();
  data[7] = 9;
  FeedMemory(data);
  EXPECT_EQ(Transfer.Step(), QcTransferFailed);
}

TEST_F(TransferTest, QcVerifiedHookGivesTheResult) {
  Transfer.Close();
  Link.State.Program = TLinkProgram::Qc;
  // 176 is none of the result codes in transfer.h, so it can only come from the hook.
  Transfer = TTransfer{Link, TTransferHooks{nullptr, nullptr, [] { return uint16_t{176}; }, nullptr}};
  Transfer.Open();
  FeedMemory(ZeroMemoryWithSum());
  EXPECT_EQ(Transfer.Step(), 176);
}

// The polled mode reads the raw bytes itself; the scripted device delivers them.
TEST_F(TransferTest, PolledMemoryDownload) {
  Transfer.Close();
  Link.State.AltTransfer = true;
  Transfer = TTransfer{Link};
  Transfer.Open();
  // The raw bytes have their bits reversed: 0x55 is the header 0xAA. The 0x12 before it and the
  // 0x07 between it and the 0x00 have to be passed over.
  Line.Incoming = {{0x12, 0}, {0x55, 0}, {0x07, 0}, {0x00, 0}};
  for (uint8_t b : ZeroMemoryWithSum()) Line.Incoming.push_back({ReverseBits(b), 0});
  int seen = 0;
  Transfer = TTransfer{Link, TTransferHooks{[&] { ++seen; }, nullptr, nullptr, nullptr}};
  EXPECT_EQ(Transfer.RunPolled(), TransferDone);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(InterruptsEnabled());
}

TEST_F(TransferTest, PolledKeyWhileWaitingForTheHeaderCancels) {
  Transfer.Close();
  Link.State.AltTransfer = true;
  Transfer = TTransfer{Link};
  Transfer.Open();
  int waited = 0;
  int flushed = 0;
  // This test queues no bytes, so the wait for the header goes on until the fourth key test
  // returns true.
  Transfer = TTransfer{Link, TTransferHooks{nullptr, [&] { ++flushed; }, nullptr, [&] { return ++waited > 3; }}};
  EXPECT_EQ(Transfer.RunPolled(), TransferCancelled);
  EXPECT_EQ(flushed, 2);  // before the wait and after the abort
  EXPECT_TRUE(InterruptsEnabled());
}

TEST_F(TransferTest, PolledKeyDuringTheDataCancelsWithInterruptsBackOn) {
  Transfer.Close();
  Link.State.AltTransfer = true;
  int tests = 0;
  // The first 20 tests find no key and the 21st does; with no more bytes coming, only that test
  // can end the wait.
  Transfer = TTransfer{Link, TTransferHooks{nullptr, nullptr, nullptr, [&] { return ++tests > 20; }}};
  Transfer.Open();
  Line.Incoming = {{0x55, 0}, {0x00, 0}, {0x00, 0}, {0x00, 0}};  // then the computer stops
  EXPECT_EQ(Transfer.RunPolled(), TransferCancelled);
  EXPECT_TRUE(InterruptsEnabled());
}

// A line that hangs up ends the transfer with TransferLineLost and names the port; what came
// in before it still completes the image.
TEST_F(TransferTest, ALineThatHangsUpEndsEitherMode) {
  const std::string port = "COM2 (" + ComDevicePath(1) + ")";
  Feed({0xAA, 0x00, 0x01});
  EXPECT_EQ(Transfer.Step(), 0);
  Line.Gone = true;
  EXPECT_EQ(Transfer.Step(), TransferLineLost);
  EXPECT_EQ(Transfer.LineLost(), port);
  Line.Gone = false;

  Transfer = TTransfer{Link};
  ASSERT_EQ(Transfer.Open(), "");
  FeedMemory(ZeroMemoryWithSum());
  Line.Gone = true;
  EXPECT_EQ(Transfer.Step(), TransferDone);

  Transfer.Close();
  Line.Gone = false;  // an open replaces a device that hung up
  Link.State.AltTransfer = true;
  Transfer = TTransfer{Link};
  ASSERT_EQ(Transfer.Open(), "");
  // It hangs up while the header is awaited, or in the data (after the header, 0x00, one byte).
  for (int after : {0, 4}) {
    Line.Gone = false;
    Line.Incoming = {{0x55, 0}, {0x00, 0}, {0x00, 0}};
    int tests = 0;
    // The line hangs up at the first test when after is 0 and at the fifth when it is 4; returning
    // false keeps a key from ending the download instead.
    Transfer = TTransfer{Link, TTransferHooks{nullptr, nullptr, nullptr, [&] {
                           if (tests++ >= after) Line.Gone = true;
                           return false;
                         }}};
    EXPECT_EQ(Transfer.RunPolled(), TransferLineLost) << after;
    EXPECT_EQ(Transfer.LineLost(), port);
    EXPECT_EQ(Link.State.Index, after == 0 ? 0 : 1);
    EXPECT_TRUE(InterruptsEnabled());
  }
}

}  // namespace
