// Decoding a verified memory image into the dives of a logbook.
#pragma once

#include <cstdint>
#include <functional>

#include "link/memimage.h"
#include "logbook/dive.h"
#include "logbook/logbook.h"

struct TDecodeContext {
  uint32_t Clock = 0;  // the computer's clock at the download, half-seconds
  int32_t Date = 0;    // download date, day number
  int32_t Time = 0;    // download time, seconds since midnight
  bool NewDivesOnly = true;
  // String 109: the logbook belongs to another computer; true only for Yes.
  std::function<bool()> ConfirmOtherComputer;
  // The "Start" dialog: the first dive number of an empty logbook (1 without a dialog).
  std::function<int16_t()> AskFirstNumber;
};

struct TDecodeResult {
  bool Declined = false;  // the ownership question was not answered with Yes: nothing changed
  int Inserted = 0;
  bool Modified = false;  // LogbookModified
};

// The serial number by qd's rule: its first byte x 65536 + the word of its second (high) and third
// byte taken as signed. Logbook files hold ComputerId in this form.
int32_t ImageSerialNumber(const TMemoryImage& image);

// Decodes a 12-byte log entry with the model code into the fields of a new dive.
void DecodeLogEntry(const uint8_t* entry, uint8_t model, const TDecodeContext& context, TDive& dive);
// Marks a downloaded dive as a nitrox dive when its computer (the model code) is nitrox-capable and
// its profile block's header names a mix other than air.
void MarkNitroxDive(TDive& dive, uint8_t model);

// Walks the image and inserts every new dive, sets ComputerId, renumbers the logbook. The forced
// marker of a kind-0xAA walk is written into the image.
TDecodeResult DecodeImage(TMemoryImage& image, TLogbook& logbook, const TDecodeContext& context);
