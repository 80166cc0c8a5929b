#include "link/receiver.h"

#include "platform/pc/uart.h"

namespace {

// A clean byte: data ready, transmitter holding and shift registers empty, no error bit.
constexpr uint8_t ExpectedStatus = LsrDataReady | LsrTransmitterEmpty | LsrTransmitterIdle;

void QdStep(TLink& link, uint8_t b) {
  TLinkState& state = link.State;
  TMemoryImage& image = link.Image;
  switch (state.State) {
    case RxHeader:
      if (b == KindMemory) {
        state.Kind = KindMemory;
        image.Kind = KindMemory;
        state.Sum = MemoryChecksumStart;
        state.State = RxHeaderZero;
      } else if (b == KindRecords) {
        state.Kind = KindRecords;
        image.Kind = KindRecords;
        state.Sum = 0;
        image[RecordsLengthOffset] = MaxRecordsLength & 0xFF;
        image[RecordsLengthOffset + 1] = MaxRecordsLength >> 8;
        state.State = RxHeaderZero;
      }
      break;
    case RxHeaderZero:
      if (b == 0x00) state.State = state.Kind == KindMemory ? RxData : RxAnswerDue;
      break;
    case RxAnswerSent: state.State = RxEchoSeen; break;
    case RxData:
      if (state.Index < ReceiverLength(link)) {
        state.LineError = state.LineError || state.LastStatus != ExpectedStatus;
        StoreImageByte(link, b);
      }
      break;
    default: break;  // RxAnswerDue and RxEchoSeen belong to the foreground
  }
}

void QcStep(TLink& link, uint8_t b) {
  TLinkState& state = link.State;
  TMemoryImage& image = link.Image;
  switch (state.State) {
    case QcRxHeader:
      if (b == KindMemory) {
        state.State = QcRxHeaderZero;
        state.Kind = KindMemory;
        image.Kind = KindMemory;
      }
      break;
    case QcRxHeaderZero:
      if (b == 0x00) state.State = QcRxData;
      break;
    case QcRxData:
      if (state.Index < MemoryImageLength) {
        state.LineError = state.LineError || state.LastStatus != ExpectedStatus;
        image[state.Index] = b;
        if (state.Index < ChecksumAddress) state.Sum = static_cast<uint16_t>(state.Sum + b);
        ++state.Index;
      }
      break;
  }
}

}  // namespace

uint16_t ReceiverLength(const TLink& link) {
  if (link.State.Program == TLinkProgram::Qc || link.State.Kind != KindRecords) return MemoryImageLength;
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
  if (index + 2 < length) state.Sum = static_cast<uint16_t>(state.Sum + b);
  ++state.Index;
  // The second byte completes a kind-0xC6 length: one the image cannot hold, or one too short
  // to hold its own checksum, is a failed transfer.
  if (state.Kind == KindRecords && state.Index == RecordsLengthOffset + 2) {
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
