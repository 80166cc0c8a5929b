/*
 * Advances the download by one received byte, handing it to qd's or qc's state machine as the
 * link's program says. Both go from header through a zero byte to data, but qd's records kind
 * pauses at AnswerDue and EchoSeen until TTransfer::Step has answered and switched the speed.
 * Index, sum and error flags stay in the link state, where Step judges the finished image.
 * StoreImageByte also serves the polled transfer, which does not use these states.
 */
#include "link/receiver.h"

#include "platform/pc/uart.h"

namespace {

// A clean byte: data ready, transmitter holding and shift registers empty, no error bit.
constexpr uint8_t ExpectedStatus = LsrDataReady | LsrTransmitterEmpty | LsrTransmitterIdle;

void QdStep(TLink& link, uint8_t b) {
  TLinkState& state = link.State;
  TMemoryImage& image = link.Image;
  switch (state.Receiver) {
    case TReceiverState::Header:
      if (b == KindMemory) {
        state.Kind = KindMemory;
        image.Kind = KindMemory;
        state.Sum = MemoryChecksumStart;
        state.Receiver = TReceiverState::HeaderZero;
      } else if (b == KindRecords) {
        state.Kind = KindRecords;
        image.Kind = KindRecords;
        state.Sum = 0;
        // The first two data bytes replace this provisional length. A stale length of 0 would end
        // the data phase before they arrived.
        image[RecordsLengthOffset] = MaxRecordsLength & 0xFF;
        image[RecordsLengthOffset + 1] = MaxRecordsLength >> 8;
        state.Receiver = TReceiverState::HeaderZero;
      }
      break;
    case TReceiverState::HeaderZero:
      if (b == 0x00) state.Receiver = state.Kind == KindMemory ? TReceiverState::Data : TReceiverState::AnswerDue;
      break;
    // Whatever its value, the first byte after the answer counts as the echo.
    case TReceiverState::AnswerSent: state.Receiver = TReceiverState::EchoSeen; break;
    case TReceiverState::Data:
      if (state.Index < ReceiverLength(link)) {
        // The error is sticky: a single byte with status 0x69 instead of 0x61 fails the transfer,
        // though the byte is still stored.
        state.LineError = state.LineError || state.LastStatus != ExpectedStatus;
        StoreImageByte(link, b);
      }
      break;
    default: break;  // AnswerDue and EchoSeen belong to the foreground
  }
}

void QcStep(TLink& link, uint8_t b) {
  TLinkState& state = link.State;
  TMemoryImage& image = link.Image;
  switch (state.Receiver) {
    case TReceiverState::Header:
      if (b == KindMemory) {
        state.Receiver = TReceiverState::HeaderZero;
        state.Kind = KindMemory;
        image.Kind = KindMemory;
      }
      break;
    case TReceiverState::HeaderZero:
      if (b == 0x00) state.Receiver = TReceiverState::Data;
      break;
    case TReceiverState::Data:
      if (state.Index < MemoryImageLength) {
        state.LineError = state.LineError || state.LastStatus != ExpectedStatus;
        image[state.Index] = b;
        // OpenLink has already seeded qc's sum. Bytes from ChecksumAddress on are stored but not
        // summed, since the sum is compared with them.
        if (state.Index < ChecksumAddress) state.Sum = static_cast<uint16_t>(state.Sum + b);
        ++state.Index;
      }
      break;
    default: break;  // qc knows no handshake
  }
}

}  // namespace

uint16_t ReceiverLength(const TLink& link) {
  if (link.State.Program == TLinkProgram::Qc || link.State.Kind != KindRecords) return MemoryImageLength;
  // Low byte first: 0x34, 0x12 gives 0x1234.
  return static_cast<uint16_t>(link.Image[RecordsLengthOffset] | (link.Image[RecordsLengthOffset + 1] << 8));
}

bool StoreImageByte(TLink& link, uint8_t b) {
  TLinkState& state = link.State;
  if (state.LengthError) return false;
  uint16_t length = ReceiverLength(link);
  if (state.Index >= length || state.Index >= QdImageSize) return false;
  uint16_t index = state.Index;
  link.Image[index] = b;
  if (b == 0xFF && index < ProfileRingSize) ++state.MarkerCount;
  // The last two bytes are the checksum and stay out of the sum: with length 100, indices 0 to 97
  // count.
  if (index + 2 < length) state.Sum = static_cast<uint16_t>(state.Sum + b);
  ++state.Index;
  // The second byte completes a kind-0xC6 length: one the image cannot hold, or one too short
  // to hold its own checksum, is a failed transfer.
  if (state.Kind == KindRecords && state.Index == RecordsLengthOffset + 2) {
    // The length is read again because the one above was taken before this byte was stored.
    uint16_t real = ReceiverLength(link);
    if (real > MaxRecordsLength || real < 4) state.LengthError = true;
  }
  return !state.LengthError;
}

void DownloadReceiverStep(TLink& link, uint8_t b) {
  if (link.State.Program == TLinkProgram::Qc) {
    QcStep(link, b);
  } else {
    QdStep(link, b);
  }
}
