/*
 * Ties each stream type number to the control class that is built when the number is met in a
 * stream. It must run before a dialog holding these controls is loaded, and each number must equal
 * its class's StreamType().
 */
#include "logbook/ui/editorhooks.h"

#include "logbook/ui/choicefield.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/editviews.h"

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
