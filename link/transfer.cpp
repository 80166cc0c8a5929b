#include "link/transfer.h"

#include "link/linkstate.h"
#include "link/markers.h"
#include "link/memimage.h"
#include "link/receiver.h"
#include "link/serial.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/terminal_restore.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "platform/rtl/clock.h"

namespace {

constexpr size_t ProfileCounterAddress = 2037;
constexpr uint8_t RawHeaderMemory = 0x55;   // 0xAA as it travels
constexpr uint8_t RawHeaderRecords = 0x63;  // 0xC6 as it travels

bool IsQc() { return LinkState.Program == TLinkProgram::Qc; }

// The polled loops sleep in the platform's wait until the line has something; the serial
// device's wait source takes the bytes in, and with interrupts off no handler runs.
void IdleForLine() { WaitForSources(20); }

// What ends the polled download besides its end: a key, a line that hung up, or a termination
// signal (the event loop then ends the program).
bool PolledStop() { return KeyRequestPending() || !LinkHangUp().empty() || PendingTerminationSignal() != 0; }

}  // namespace

bool KeyRequestPending() {
  Out(PicCommand, PicReadRequests);
  return (In(PicCommand) & (1 << KeyboardIrq)) != 0;
}

TTransfer::TTransfer(TTransferHooks hooks) : Hooks(std::move(hooks)) {}

std::string TTransfer::Open() { return OpenLink(); }

void TTransfer::Close() { CloseLink(); }

int TTransfer::ProgressColumn() const {
  if (LinkState.Index == 0) return -1;
  if (IsQc()) return 4 + LinkState.Index / 64;
  uint16_t length = ReceiverLength();
  if (length == 0) return 4;
  return 4 + static_cast<int>(static_cast<uint32_t>(LinkState.Index) * 32 / length % 32);
}

uint16_t TTransfer::Complete(bool verified) {
  DoneFlag = true;
  LinkState.Complete = true;
  if (IsQc()) {
    ResultCode = !verified ? QcTransferFailed : (Hooks.Verified ? Hooks.Verified() : TransferDone);
    return ResultCode;
  }
  if (verified && LinkState.Kind == KindMemory && MemoryImage[ProfileCounterAddress] < LinkState.MarkerCount)
    MarkerCorrection();
  ResultCode = verified ? TransferDone : TransferFailed;
  return ResultCode;
}

uint16_t TTransfer::Step() {
  if (DoneFlag) return ResultCode;
  if (!IsQc()) {
    if (LinkState.State == RxAnswerDue) {
      SetBaud(4800);
      Out(LinkState.Base + UartIntEnable, IerReceive);
      Delay(1);
      Out(LinkState.DataPort, LinkState.Answer);
      LinkState.State = RxAnswerSent;
    } else if (LinkState.State == RxEchoSeen) {
      SetBaud(19200);
      Out(LinkState.Base + UartIntEnable, IerReceive);
      LinkState.State = RxData;
    }
  }
  // Only the data phase can complete: before it the index is 0 and the length may be stale.
  bool inData = LinkState.State == (IsQc() ? QcRxData : RxData);
  if (inData && (LinkState.Index >= ReceiverLength() || LinkState.LineError || LinkState.LengthError)) {
    CloseLink();
    bool verified = !LinkState.LineError && !LinkState.LengthError && MemoryImage.ChecksumWord() == LinkState.Sum;
    return Complete(verified);
  }
  // What arrived before a hang-up has been taken in above; after it nothing more comes.
  if (!LinkHangUp().empty()) {
    CloseLink();
    return Stopped();
  }
  return 0;
}

uint16_t TTransfer::Stopped() {
  DoneFlag = true;
  LostLine = LinkHangUp();
  ResultCode = LostLine.empty() ? TransferCancelled : TransferLineLost;
  return ResultCode;
}

uint16_t TTransfer::Abort() {
  EnableInterrupts();
  if (Hooks.FlushKeyboard) Hooks.FlushKeyboard();
  return Stopped();
}

uint16_t TTransfer::RunPolled() {
  Delay(300);
  if (Hooks.FlushKeyboard) Hooks.FlushKeyboard();
  uint8_t kind = 0;
  while (kind == 0) {
    if (PolledStop()) return Abort();
    if (!DataReady()) {
      IdleForLine();
      continue;
    }
    uint8_t raw = ReadByte();
    if (raw == RawHeaderMemory) {
      kind = KindMemory;
    } else if (raw == RawHeaderRecords && !IsQc()) {
      kind = KindRecords;
      MemoryImage[0] = MaxRecordsLength & 0xFF;
      MemoryImage[1] = MaxRecordsLength >> 8;
    }
  }
  LinkState.Kind = kind;
  MemoryImage.Kind = kind;
  if (Hooks.HeaderSeen) Hooks.HeaderSeen();
  DisableInterrupts();

  // Every wait below keeps the keyboard as its way out: a computer that stops sending must not
  // leave the program waiting with interrupts off for ever; a line that hung up ends it too.
  auto waitForByte = [] {
    while (!DataReady()) {
      if (PolledStop()) return false;
      IdleForLine();
    }
    return true;
  };
  for (;;) {
    if (PolledStop() || !waitForByte()) return Abort();
    if (ReadByte() == 0x00) break;
  }
  if (kind == KindRecords) {
    SetBaud(4800);
    while (!TransmitterReady()) {
    }
    Delay(2);  // the computer's turn-around time
    Out(LinkState.DataPort, LinkState.Answer);
    if (!waitForByte()) return Abort();
    ReadByte();
    SetBaud(19200);
  }
  LinkState.Index = 0;
  LinkState.Sum = kind == KindRecords ? 0 : 510;
  LinkState.MarkerCount = 0;
  LinkState.LengthError = false;
  do {
    if (PolledStop() || !waitForByte()) return Abort();
    if (!StoreImageByte(ReverseBits(ReadByte()))) break;
  } while (LinkState.Index < ReceiverLength());
  EnableInterrupts();
  bool verified = !LinkState.LengthError && MemoryImage.ChecksumWord() == LinkState.Sum;
  return Complete(verified);
}
