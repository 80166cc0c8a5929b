#include "link/receiver.h"

#include "link/linkstate.h"
#include "link/memimage.h"
#include "platform/pc/uart.h"

namespace {

// A clean byte: data ready, transmitter holding and shift registers empty, no error bit.
constexpr uint8_t ExpectedStatus = LsrDataReady | LsrTransmitterEmpty | LsrTransmitterIdle;

void QdStep(uint8_t b) {
  switch (LinkState.State) {
    case RxHeader:
      if (b == KindMemory) {
        LinkState.Kind = KindMemory;
        MemoryImage.Kind = KindMemory;
        LinkState.Sum = 510;
        LinkState.State = RxHeaderZero;
      } else if (b == KindRecords) {
        LinkState.Kind = KindRecords;
        MemoryImage.Kind = KindRecords;
        LinkState.Sum = 0;
        MemoryImage[0] = MaxRecordsLength & 0xFF;
        MemoryImage[1] = MaxRecordsLength >> 8;
        LinkState.State = RxHeaderZero;
      }
      break;
    case RxHeaderZero:
      if (b == 0x00) LinkState.State = LinkState.Kind == KindMemory ? RxData : RxAnswerDue;
      break;
    case RxAnswerSent: LinkState.State = RxEchoSeen; break;
    case RxData:
      if (LinkState.Index < ReceiverLength()) {
        LinkState.LineError = LinkState.LineError || LinkState.LastStatus != ExpectedStatus;
        StoreImageByte(b);
      }
      break;
    default: break;  // RxAnswerDue and RxEchoSeen belong to the foreground
  }
}

void QcStep(uint8_t b) {
  switch (LinkState.State) {
    case QcRxHeader:
      if (b == KindMemory) {
        LinkState.State = QcRxHeaderZero;
        LinkState.Kind = KindMemory;
        MemoryImage.Kind = KindMemory;
      }
      break;
    case QcRxHeaderZero:
      if (b == 0x00) LinkState.State = QcRxData;
      break;
    case QcRxData:
      if (LinkState.Index <= MemoryImageLength - 1) {
        LinkState.LineError = LinkState.LineError || LinkState.LastStatus != ExpectedStatus;
        MemoryImage[LinkState.Index] = b;
        if (LinkState.Index < MemoryImageLength - 2) LinkState.Sum = static_cast<uint16_t>(LinkState.Sum + b);
        ++LinkState.Index;
      }
      break;
  }
}

}  // namespace

uint16_t ReceiverLength() {
  if (LinkState.Program == TLinkProgram::Qc || LinkState.Kind != KindRecords) return MemoryImageLength;
  return static_cast<uint16_t>(MemoryImage[0] | (MemoryImage[1] << 8));
}

bool StoreImageByte(uint8_t b) {
  if (LinkState.LengthError) return false;
  uint16_t length = ReceiverLength();
  if (LinkState.Index >= length || LinkState.Index >= QdImageSize) return false;
  uint16_t index = LinkState.Index;
  MemoryImage[index] = b;
  if (b == 0xFF && index < ProfileRingSize) ++LinkState.MarkerCount;
  if (index + 2 < length) LinkState.Sum = static_cast<uint16_t>(LinkState.Sum + b);
  ++LinkState.Index;
  // The second byte completes a kind-0xC6 length: one the image cannot hold, or one too short
  // to hold its own checksum, is a failed transfer.
  if (LinkState.Kind == KindRecords && LinkState.Index == 2) {
    uint16_t real = ReceiverLength();
    if (real > MaxRecordsLength || real < 4) LinkState.LengthError = true;
  }
  return !LinkState.LengthError;
}

void DownloadReceiverStep(uint8_t b) {
  if (LinkState.Program == TLinkProgram::Qc) {
    QcStep(b);
  } else {
    QdStep(b);
  }
}
