/*
 * Takes a memory image to decoded dives in two ways that both end in DecodeImage. After a transfer
 * the image is stamped before the dump and the decoding. One from a dump must pass its checksum
 * first.
 */
#include "link/download.h"

#include "language/daynum.h"
#include "link/dumpfile.h"
#include "link/markers.h"
#include "link/transfer.h"
#include "resources/lang/qd/texts.h"

TDownloadOutcome FinishDownload(uint16_t result, TMemoryImage& image, TLogbook& logbook, TDecodeContext context,
                                bool dumpMode) {
  TDownloadOutcome outcome;
  if (result == TransferFailed) {
    outcome.MessageString = StrTransferFailed;
    return outcome;
  }
  if (result != TransferDone) return outcome;
  image.ComputerClock = image.ClockOfImage();
  image.DownloadDate = Today();
  image.DownloadTime = SecondsNow();
  // A dump that cannot be written is reported; ending the program here would lose the download
  // and every unsaved change of the logbook.
  if (dumpMode && image.Kind == KindMemory) {
    outcome.DumpName = DumpFileName(image);
    outcome.Dump = WriteDumpFile(image);
  }
  // context is a copy, so the caller's own clock, date and time stay as they were.
  context.Clock = image.ComputerClock;
  context.Date = image.DownloadDate;
  context.Time = image.DownloadTime;
  outcome.Decoded = DecodeImage(image, logbook, context);
  return outcome;
}

TResult<TDecodeResult> DecodeDump(TMemoryImage& image, TLogbook& logbook, const TDecodeContext& context) {
  // Length and ComputeSum go by Kind, so it is set before the checksum test.
  image.Kind = KindMemory;
  if (!image.ChecksumMatches()) return Failure("the checksum does not match: the dump is damaged or not a memory dump");
  uint8_t markers = image.CountMarkers();
  // Comes after the checksum test, since the correction changes bytes that the sum covers.
  if (image[ProfileCounterAddress] < markers) CorrectMarkers(image, markers, nullptr);
  return DecodeImage(image, logbook, context);
}
