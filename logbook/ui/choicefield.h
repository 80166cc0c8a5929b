// Choice fields: one byte of a record, the index of an item of a choice list, shown as the
// item's text. Down or a click on the arrow opens the popup, a list of all items at the field's
// place; Enter or a double click there takes the focused item.
#pragma once

#include <cstdint>
#include <string>

#include "logbook/divedef.h"
#include "logbook/ui/dropfield.h"
#include "logbook/ui/editorhooks.h"
#include "platform/rtl/collection.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/window.h"

class TChoiceField : public TDropField {
 public:
  TChoiceField(const TRect& bounds, const TChoiceList* list);
  // Loaded from a stream it has no list until one is given to it.
  explicit TChoiceField(TStream& s) : TDropField(s) {}
  uint16_t StreamType() const override { return stChoiceField; }

  const TChoiceList* List = nullptr;  // not owned
  uint8_t Value = 0;

  size_t DataSize() const override { return 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string Text() const override;
  void Open() override;
};

// A dialog covered by a list box of the items, with a scroll bar in its last column. Data: the
// focused index (uint8).
class TChoicePopup : public TDialog {
 public:
  TChoicePopup(const TRect& bounds, const TChoiceList& list);
  explicit TChoicePopup(TStream& s);
  uint16_t StreamType() const override { return stChoicePopup; }

  TListBox* ListBox = nullptr;

  size_t DataSize() const override { return 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void HandleEvent(TEvent& event) override;

 private:
  TCollection<std::string> Items;
};
