// What the logbook program says when a command ends without anything to see: a key whose command
// is disabled, and a save or a download that went well.
#pragma once

#include <cstdint>
#include <string>

// The state that decides why a command is disabled.
struct TCommandState {
  bool FilterActive = false;   // Select dives is on
  bool ListEmpty = false;      // the list shows no dives
  bool LowMemory = false;      // the logbook takes no more dives
};

// The number of the text that says why the disabled command did nothing; 0 when there is nothing
// to say (a command that this program has no reason for).
int RefusalString(uint16_t command, const TCommandState& state);

// The status line's message after a download: how many dives came, or that none did.
std::string DownloadNote(int inserted, bool declined);
