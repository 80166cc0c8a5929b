// List viewers show Range items in NumCols columns, scrolled by scroll bars; one item is focused
// (the vertical bar's value follows it). TListBox takes its items from a collection of strings;
// its data is a TListBoxRec (a reference to the list, which stays the caller's, and the
// focused index): 6 bytes, as records of the program's files and dialogs lay it out.
// Derived lists override GetText and call SetRange for items of other kinds.
#pragma once

#include <string>

#include "platform/rtl/collection.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/view.h"

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TListViewer(TStream& s);
  uint16_t StreamType() const override { return stListViewer; }
  void Store(TStream& s) const override;

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  int TopItem = 0, Focused = 0, Range = 0;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette& GetPalette() const override;
  virtual void FocusItem(int item);
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item) const { return item == Focused; }
  // Enter, Space or a double click on an item.
  virtual void SelectItem(int item);
  void SetRange(int range);
  void FocusItemNum(int item);

 protected:
  int ItemsPerPage() const { return Size.Y * NumCols; }
};

#pragma pack(push, 1)
struct TListBoxRec {
  uint32_t List;  // NewListRef of the collection; 0 for none
  uint16_t Selection;
};
#pragma pack(pop)
static_assert(sizeof(TListBoxRec) == 6);

// References to string collections for records: a record holds 32 bits where the list would be.
uint32_t NewListRef(TCollection<std::string>* list);
TCollection<std::string>* ListOfRef(uint32_t ref);
void ReleaseListRef(uint32_t ref);

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);
  explicit TListBox(TStream& s) : TListViewer(s) {}
  uint16_t StreamType() const override { return stListBox; }

  TCollection<std::string>* List = nullptr;

  size_t DataSize() const override { return sizeof(TListBoxRec); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string GetText(int item, int maxLen) override;
  // Shows another list (not owned; nullptr shows none).
  virtual void NewList(TCollection<std::string>* list);
};
