/*
 * Links the dive editor to the program around it: one replaceable function runs its dialogs, and
 * one call registers its view types under their stream numbers. SetDialogRunner has to come before
 * RunEditorDialog for a dialog to run.
 */
#include "logbook/editorhooks.h"

#include "logbook/choicefield.h"
#include "logbook/divetypefield.h"
#include "logbook/editinputs.h"
#include "logbook/editviews.h"

namespace {
TDialogRunner& Runner() {
  // Created on first use, so it is ready whenever a caller sets it.
  static TDialogRunner runner;
  return runner;
}
}  // namespace

void SetDialogRunner(TDialogRunner runner) { Runner() = std::move(runner); }

// Without a runner the result is false and the record stays untouched.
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
