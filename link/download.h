// What qd does after its transfer dialog has ended: date the image, write the dump, decode.
#pragma once

#include <cstdint>
#include <string>

#include "link/decode.h"
#include "link/memimage.h"
#include "logbook/logbook.h"
#include "platform/rtl/result.h"

struct TDownloadOutcome {
  uint16_t MessageString = 0;  // a string to show in an information box (StrTransferFailed after a failed transfer)
  std::string DumpName;        // the dump to write (with /D)
  TResult<> Dump;              // whether it was written; the dives are decoded anyway
  TDecodeResult Decoded;
};

// Result 10: the clock from the image, today's date and time, the dump when dumpMode and kind
// 0xAA, then DecodeImage with the context's options and hooks (its clock, date and time are set
// here). Result 2: StrTransferFailed. Result 11: nothing.
TDownloadOutcome FinishDownload(uint16_t result, TMemoryImage& image, TLogbook& logbook, TDecodeContext context,
                                bool dumpMode);

// A dump taken back (qdlog import-dump): the checksum must hold; surplus profile markers are
// corrected in the image as the download corrects them (there is no computer to write to), then
// the image is decoded with the context as given. A failure says why the dump cannot be used.
TResult<TDecodeResult> DecodeDump(TMemoryImage& image, TLogbook& logbook, const TDecodeContext& context);
