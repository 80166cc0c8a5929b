/*
 * Lets the user pick one byte, an index into a choice list, from a modal popup. Open places the
 * popup over the field and hands it the index through the dialog's data transfer; the field takes
 * the index back only when the popup ends with cmOK. The popup holds its own copies of the item
 * texts.
 */
#include "logbook/ui/choicefield.h"

#include "logbook/ui/helpcontexts.h"

#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"

TChoiceField::TChoiceField(const TRect& bounds, const TChoiceList* list) : TDropField(bounds), List(list) {}

void TChoiceField::SetData(const void* rec) {
  Value = *static_cast<const uint8_t*>(rec);
  DrawView();
}

void TChoiceField::GetData(void* rec) {
  // A field that is not editable leaves the record's byte as it was.
  if (Editable()) *static_cast<uint8_t*>(rec) = Value;
}

std::string TChoiceField::Text() const { return List ? List->At(Value) : std::string(); }

void TChoiceField::Open() {
  TDeskTop* desk = DeskTopOf();
  if (!List || List->Count() == 0 || !Application || !desk) return;
  // At the field's place on the desktop, moved up when the list would leave the desktop.
  TPoint at = desk->MakeLocal(MakeGlobal({0, 0}));
  int height = std::min(List->Count(), std::max(1, desk->Size.Y));
  // With 23 desktop rows and 8 items, a field in row 20 opens its list at row 15, the lowest place
  // where all items fit.
  at.Y = std::clamp(at.Y, 0, std::max(0, desk->Size.Y - height));
  TChoicePopup popup(TRect(at.X, at.Y, at.X + Size.X, at.Y + height), *List);
  uint8_t index = Value;
  if (Application->ExecuteDialog(&popup, &index) == cmOK) Value = index;
}

TChoicePopup::TChoicePopup(const TRect& bounds, const TChoiceList& list) : TDialog(bounds, "") {
  // Without window flags the popup cannot be moved, resized, zoomed or closed by a frame icon.
  Flags = 0;
  HelpCtx = hcDiveEditor;  // the editor's help tells the keys of its lists
  for (const std::string& item : list.Items) Items.AtInsert(Items.Count(), std::make_unique<std::string>(item));
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(Size.X - 1, 0, Size.X, Size.Y)));
  ListBox = Insert(std::make_unique<TListBox>(TRect(0, 0, Size.X - 1, Size.Y), 1, bar));
  ListBox->NewList(&Items);
}

TChoicePopup::TChoicePopup(TStream& s) : TDialog(s) {
  for (int i = 0; i < Count() && !ListBox; ++i) ListBox = dynamic_cast<TListBox*>(At(i));
}

void TChoicePopup::SetData(const void* rec) {
  if (ListBox) ListBox->FocusItemNum(*static_cast<const uint8_t*>(rec));
}

void TChoicePopup::GetData(void* rec) {
  if (ListBox) *static_cast<uint8_t*>(rec) = static_cast<uint8_t>(ListBox->Focused);
}

void TChoicePopup::HandleEvent(TEvent& event) {
  // Enter is taken before TDialog can handle it as a dialog key.
  if (event.What == evKeyDown && event.KeyCode == kbEnter) {
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
  if (event.What == evBroadcast && event.Command == cmListItemSelected && ListBox && event.InfoPtr == ListBox) {
    EndModal(cmOK);
    ClearEvent(event);
  }
}
