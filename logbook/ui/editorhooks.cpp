#include "logbook/ui/editorhooks.h"

#include "logbook/ui/choicefield.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/editviews.h"

namespace {
TDialogRunner& Runner() {
  static TDialogRunner runner;
  return runner;
}
}  // namespace

void SetDialogRunner(TDialogRunner runner) { Runner() = std::move(runner); }

bool RunEditorDialog(const std::string& key, void* record) { return Runner() && Runner()(key, record); }

void RegisterDiveEditorTypes() {
  RegisterViewType<TDiveInputLine>(stDiveInputLine);
  RegisterViewType<TTextInput>(stTextInput);
  RegisterViewType<TChoicePopup>(stChoicePopup);
  RegisterViewType<TChoiceField>(stChoiceField);
  RegisterViewType<TNumberInput>(stNumberInput);
  RegisterViewType<TDateInput>(stDateInput);
  RegisterViewType<TTimeInput>(stTimeInput);
  RegisterViewType<TDiveTypeField>(stDiveTypeField);
  RegisterViewType<TActivitiesField>(stActivitiesField);
  RegisterViewType<TSpinValue>(stSpinValue);
  RegisterViewType<TDiveStaticText>(stDiveStaticText);
}
