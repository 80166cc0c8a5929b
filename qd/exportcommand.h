// The Export command of the logbook program: the dives that the list shows (with the selection
// filter on, the selection) as UDDF for other dive-log programs or as CSV for spreadsheets, in a
// file the user names; the boxes and dialogs come from the application through TExportUi.
#pragma once

#include <cstdint>
#include <string>

#include "language/formatsettings.h"
#include "logbook/logbook.h"
#include "qd/boxesui.h"

// The formats of the "Export" dialog, in the order of its radio buttons.
enum TExportFormat : uint16_t { efUddf = 0, efCsvDives = 1, efCsvSamples = 2 };

class TExportUi : public TBoxesUi {
 public:
  // The "Export" dialog, which starts at the format chosen last; false when cancelled.
  virtual bool ChooseExportFormat(uint16_t& format) = 0;
};

// Asks for the format and the file and writes it safely: a failed export leaves no file, or the
// old one as it was, and says why. The model's values need its table files; without them the
// export has none, and the user is told. Units as the program's settings say.
void ExportDives(const TLogbook& logbook, const TFormatSettings& formatting, TExportUi& ui);
