// The Export command of the logbook program: the dives that the list shows (with the selection
// filter on, the selection) as UDDF for other dive-log programs or as CSV for spreadsheets, in a
// file the user names; the boxes and dialogs come from the application through TExportUi.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "language/formatsettings.h"
#include "logbook/divedef.h"
#include "logbook/logbook.h"
#include "qd/boxesui.h"

// The formats of the "Export" dialog, in the order of its radio buttons.
enum TExportFormat : uint16_t { efUddf = 0, efCsvDives = 1, efCsvSamples = 2 };
// The check box of the CSV form: semicolons and decimal commas, as spreadsheets in German,
// French, Italian and Spanish read numbers.
constexpr uint16_t ExportDecimalComma = 0x0001;

// The record of the "Export" dialog: the format and the check boxes, 16-bit words in this order.
struct TExportChoice {
  uint16_t Format = efUddf;
  uint16_t Options = 0;

  static constexpr size_t RecordSize = 4;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TExportChoice FromBytes(const uint8_t* bytes);
};

class TExportUi : public TBoxesUi {
 public:
  // The "Export" dialog, which starts at the choice made last; false when cancelled.
  virtual bool ChooseExport(TExportChoice& choice) = 0;
  // The choice list of a number (1..3) in the program's language, for the names of the suits.
  virtual const TChoiceList* ChoiceList(int listNo) = 0;
};

// The choice the Export dialog starts with: UDDF, and the CSV form of the program's language
// (0..4: English, French, German, Italian, Spanish), decimal commas but in English.
TExportChoice FirstExportChoice(unsigned language);

// Asks for the format and the file and writes it safely: a failed export leaves no file, or the
// old one as it was, and says why. The file of the open logbook (logbookFile) is refused as the
// target. The model's values need its table files; without them the export has none, and the
// user is told. Units as the program's settings say.
void ExportDives(const TLogbook& logbook, const std::string& logbookFile, const TFormatSettings& formatting,
                 TExportUi& ui);
