// Serial input through the download receiver of qd: arbitrary bytes as they arrive after bit
// reversal, with the handshake's foreground steps between them, then the decoding of whatever
// image verifies. The first byte chooses which bytes arrive with a line error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/decode.h"
#include "link/link.h"
#include "link/receiver.h"
#include "link/transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // No host device: the UART's registers answer, nothing arrives by itself.
  setenv("NEREOLOG_COM2", "/nonexistent/fuzz-tty", 1);
  TLink link;
  TTransfer transfer(link);
  transfer.Open();
  uint8_t errorEvery = data[0];
  uint16_t result = 0;
  for (size_t i = 1; i < size && result == 0; ++i) {
    link.State.LastStatus = (errorEvery != 0 && i % errorEvery == 0) ? 0x69 : 0x61;
    DownloadReceiverStep(link, data[i]);
    result = transfer.Step();
  }
  transfer.Close();
  if (result == TransferDone) {
    TLogbook logbook;
    TDecodeContext context;
    context.Clock = link.Image.ClockOfImage();
    context.Date = 150000;
    context.Time = 3600;
    DecodeImage(link.Image, logbook, context);
  }
  return 0;
}
