// What the dive editor's controls share with the program around them: the type of the runner
// of the language file's dialogs that the dive type and activities fields open, and the stream
// types of the controls, which the language file's dialogs contain too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Stream type numbers of the dive editor's controls.
enum : uint16_t {
  stDiveInputLine = 162, stTextInput = 163, stChoicePopup = 164, stChoiceField = 165,
  stNumberInput = 166, stDateInput = 167, stTimeInput = 168, stDiveTypeField = 172,
  stActivitiesField = 173, stSpinValue = 174, stDiveStaticText = 175,
};

// Runs the dialog of the language file with this key on a record; true when the dialog exists
// and ended with OK (the record then holds what the dialog gave back).
using TDialogRunner = std::function<bool(const std::string& key, void* record)>;

// Registers the load functions of all the controls above.
void RegisterDiveEditorTypes();
