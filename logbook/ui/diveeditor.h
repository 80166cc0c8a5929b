// The dive editor: a dialog built from the field descriptors of the language file, one control
// per descriptor, that exchanges the dive's data block (its fields from Date on). In a
// downloaded dive the fields the computer measured are read-only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/dive.h"
#include "logbook/divedef.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/window.h"

// The choice list of a number (1..3) for the current units, or nullptr.
using TChoiceListSource = std::function<const TChoiceList*(int listNo)>;

// What the editor takes from the program: the choice lists, the runner of the language file's
// dialogs that its dive type and activities fields open (without one they stay unchanged), and
// how its fields show and read dates and numbers (without one: metric units, the default forms).
struct TEditorServices {
  TChoiceListSource Lists;
  TDialogRunner Dialogs;
  const TFormatSettings* Format = nullptr;
};

// The editor's dialog for the dive, 69 x 23 at column 11, row 0 of the desktop, with the first
// selectable control focused; its data record is the dive's data block.
std::unique_ptr<TDialog> BuildDiveEditor(const TDive& dive, const std::vector<const TDiveDefRec*>& defs,
                                         const TEditorServices& services);

// Runs the editor on the dive. On OK the dive takes the edited values and the result is true
// (the caller marks the logbook modified); on Cancel the dive is unchanged.
bool EditDive(TDive& dive, const std::vector<const TDiveDefRec*>& defs, const TEditorServices& services);
