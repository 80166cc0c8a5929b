// The first start of qd in a folder: no QD.DSK there, and the sample logbook is not the folder's
// own but the distribution's (in /usr/share/nereolog, or beside a program started from another
// folder). The program offers a copy of the sample in the working directory, or the sample itself
// read-only, or an empty logbook, and says what to try. The distribution's sample is read, never
// written: Save asks for a name in the working directory, and a recovery file goes there too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/result.h"

// The record of the "FirstRun" dialog: its radio buttons. The program writes the working folder
// into the dialog's row 5 from column 5.
enum TFirstRunChoice : uint16_t { frCopy = 0, frReadOnly = 1, frEmpty = 2 };
constexpr int FirstRunFolderColumn = 5, FirstRunFolderRow = 5;

constexpr const char* SampleLogbook = "SAMPLE.LOG";

// What the start found: the distribution's sample logbook ("" when it has none), and whether qd
// starts in the working directory for the first time (there was no QD.DSK).
struct TStartFolder {
  std::string ShippedSample;
  bool FirstStart = false;
};

// The sample to offer at a first start: `shipped` (the distribution's SAMPLE.LOG, "" when it has
// none), unless the working directory holds the logbook that such a start opens (NONAME.LOG) or a
// SAMPLE.LOG of its own; "" when there is nothing to offer.
std::string SampleToOffer(const std::string& shipped);

// Whether a logbook file is the distribution's sample: the shipped file, unless qd runs in the
// folder that holds it (a copy installed by qdinst, which is the user's).
bool IsShippedSample(const std::string& fileName, const std::string& shipped);

// The logbook that the choice opens: SAMPLE.LOG copied into the working directory, the shipped
// file itself, or "" for an empty logbook. A copy that failed says why.
TResult<std::string> TakeSample(uint16_t choice, const std::string& shipped);
