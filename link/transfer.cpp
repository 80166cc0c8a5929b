#include "link/transfer.h"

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

constexpr uint8_t RawHeaderMemory = 0x55;   // 0xAA as it travels
constexpr uint8_t RawHeaderRecords = 0x63;  // 0xC6 as it travels

bool IsQc(const TLink& link) { return link.State.Program == TLinkProgram::Qc; }

// The polled loops sleep in the platform's wait until the line has something; the serial
// device's wait source takes the bytes in, and with interrupts off no handler runs.
void IdleForLine() { WaitForSources(20); }

// True when the keyboard's request line is pending in the interrupt controller.
bool KeyRequestPending() {
  Out(PicCommand, PicReadRequests);
  return (In(PicCommand) & (1 << KeyboardIrq)) != 0;
}

}  // namespace

TTransfer::TTransfer(TLink& link, TTransferHooks hooks) : Link(&link), Hooks(std::move(hooks)) {}

std::string TTransfer::Open() { return OpenLink(*Link); }

void TTransfer::Close() { CloseLink(*Link); }

bool TTransfer::PolledStop() const {
  return KeyRequestPending() || !LinkHangUp(*Link).empty() || PendingTerminationSignal() != 0;
}

int TTransfer::ProgressColumn() const {
  const TLinkState& state = Link->State;
  if (state.Index == 0) return -1;
  if (IsQc(*Link)) return 4 + state.Index / 64;
  uint16_t length = ReceiverLength(*Link);
  if (length == 0) return 4;
  return 4 + static_cast<int>(static_cast<uint32_t>(state.Index) * 32 / length % 32);
}

uint16_t TTransfer::Complete(bool verified) {
  DoneFlag = true;
  Link->State.Complete = true;
  if (IsQc(*Link)) {
    ResultCode = !verified ? QcTransferFailed : (Hooks.Verified ? Hooks.Verified() : TransferDone);
    return ResultCode;
  }
  if (verified && Link->State.Kind == KindMemory && Link->Image[ProfileCounterAddress] < Link->State.MarkerCount)
    MarkerCorrection(*Link);
  ResultCode = verified ? TransferDone : TransferFailed;
  return ResultCode;
}

uint16_t TTransfer::Step() {
  if (DoneFlag) return ResultCode;
  TLinkState& state = Link->State;
  if (!IsQc(*Link)) {
    if (state.Receiver == TReceiverState::AnswerDue) {
      SetBaud(*Link, 4800);
      Out(state.Base + UartIntEnable, IerReceive);
      Delay(1);
      Out(state.DataPort, state.Answer);
      state.Receiver = TReceiverState::AnswerSent;
    } else if (state.Receiver == TReceiverState::EchoSeen) {
      SetBaud(*Link, 19200);
      Out(state.Base + UartIntEnable, IerReceive);
      state.Receiver = TReceiverState::Data;
    }
  }
  // Only the data phase can complete: before it the index is 0 and the length may be stale.
  bool inData = state.Receiver == TReceiverState::Data;
  if (inData && (state.Index >= ReceiverLength(*Link) || state.LineError || state.LengthError)) {
    CloseLink(*Link);
    bool verified = !state.LineError && !state.LengthError && Link->Image.ChecksumWord() == state.Sum;
    return Complete(verified);
  }
  // What arrived before a hang-up has been taken in above; after it nothing more comes.
  if (!LinkHangUp(*Link).empty()) {
    CloseLink(*Link);
    return Stopped();
  }
  return 0;
}

uint16_t TTransfer::Stopped() {
  DoneFlag = true;
  LostLine = LinkHangUp(*Link);
  ResultCode = LostLine.empty() ? TransferCancelled : TransferLineLost;
  return ResultCode;
}

uint16_t TTransfer::Abort() {
  EnableInterrupts();
  if (Hooks.FlushKeyboard) Hooks.FlushKeyboard();
  return Stopped();
}

uint16_t TTransfer::RunPolled() {
  TLink& link = *Link;
  TLinkState& state = link.State;
  TKeyboardLine keyboard(Hooks.KeyPending);
  Delay(300);
  if (Hooks.FlushKeyboard) Hooks.FlushKeyboard();
  uint8_t kind = 0;
  while (kind == 0) {
    if (PolledStop()) return Abort();
    if (!DataReady(link)) {
      IdleForLine();
      continue;
    }
    uint8_t raw = ReadByte(link);
    if (raw == RawHeaderMemory) {
      kind = KindMemory;
    } else if (raw == RawHeaderRecords && !IsQc(link)) {
      kind = KindRecords;
      link.Image[RecordsLengthOffset] = MaxRecordsLength & 0xFF;
      link.Image[RecordsLengthOffset + 1] = MaxRecordsLength >> 8;
    }
  }
  state.Kind = kind;
  link.Image.Kind = kind;
  if (Hooks.HeaderSeen) Hooks.HeaderSeen();
  DisableInterrupts();

  // Every wait below keeps the keyboard as its way out: a computer that stops sending must not
  // leave the program waiting with interrupts off for ever; a line that hung up ends it too.
  auto waitForByte = [&] {
    while (!DataReady(link)) {
      if (PolledStop()) return false;
      IdleForLine();
    }
    return true;
  };
  for (;;) {
    if (PolledStop() || !waitForByte()) return Abort();
    if (ReadByte(link) == 0x00) break;
  }
  if (kind == KindRecords) {
    SetBaud(link, 4800);
    while (!TransmitterReady(link)) {
    }
    Delay(2);  // the computer's turn-around time
    Out(state.DataPort, state.Answer);
    if (!waitForByte()) return Abort();
    ReadByte(link);
    SetBaud(link, 19200);
  }
  state.Index = 0;
  state.Sum = kind == KindRecords ? 0 : MemoryChecksumStart;
  state.MarkerCount = 0;
  state.LengthError = false;
  do {
    if (PolledStop() || !waitForByte()) return Abort();
    if (!StoreImageByte(link, ReverseBits(ReadByte(link)))) break;
  } while (state.Index < ReceiverLength(link));
  EnableInterrupts();
  bool verified = !state.LengthError && link.Image.ChecksumWord() == state.Sum;
  return Complete(verified);
}
