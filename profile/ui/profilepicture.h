// A picture of the profile window: the cursor's dive drawn by the window itself (curve,
// scales, marks, instruments, text panel; after the model run when asked), as it shows on the
// screen just before the window closes, made into a PNG file's bytes. Needs a display that keeps
// a graphics screen without showing it (the headless one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/divecursor.h"
#include "platform/bgi/graph.h"

// "" and the PNG bytes, or the reason (the dive has no profile, no graphics screen). The window
// shows the units and forms of `format`.
std::string ProfilePicturePng(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName,
                              const TFormatSettings& format, bool model, const std::string& tableDirectory,
                              std::vector<uint8_t>& png);
