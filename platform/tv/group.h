// Groups: views that own other views. Children are kept bottom to top: the last child is on top
// (drawn last, first to get the mouse). The current child is the selected one; it receives the
// keyboard and command events, between the children that ask to see them before (ofPreProcess)
// and after (ofPostProcess). Data records are exchanged with the children in their order.
#pragma once

#include <memory>
#include <vector>

#include "platform/tv/view.h"

enum TPhase { phFocused, phPreProcess, phPostProcess };
enum TSelectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStream& s);
  ~TGroup() override;

  uint16_t StreamType() const override { return stGroup; }
  void Store(TStream& s) const override;

  TView* Current = nullptr;
  TPhase Phase = phFocused;
  uint16_t EndState = 0;

  // Children.
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    InsertView(std::unique_ptr<TView>(std::move(view)), nullptr);
    return raw;
  }
  // Inserts below target (nullptr: on top).
  TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
  // Takes a child out and gives it to the caller.
  std::unique_ptr<TView> Remove(TView* view);
  void Delete(TView* view) { Remove(view); }
  int Count() const { return static_cast<int>(Children.size()); }
  TView* At(int index) const;
  int IndexOf(const TView* view) const;
  TView* First() const { return Children.empty() ? nullptr : Children.front().get(); }
  TView* Last() const { return Children.empty() ? nullptr : Children.back().get(); }
  // Moves a child to the top of the Z-order.
  void MakeTop(TView* view);
  template <class F>
  void ForEach(F action) const {
    for (TView* v : Snapshot())
      if (IndexOf(v) >= 0) action(v);
  }
  template <class F>
  TView* FirstThat(F test) const {
    for (const auto& child : Children)
      if (test(child.get())) return child.get();
    return nullptr;
  }

  // Selection.
  void SetCurrent(TView* view, TSelectMode mode = normalSelect);
  // Selects the next (or previous) selectable visible child after Current.
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards) { SelectNext(forwards); return true; }

  void Draw() override;
  void Redraw() { DrawView(); }
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  uint16_t GetHelpCtx() const override;

  uint16_t Execute() override;
  // Runs a view modally inside this group (inserting it while it runs when it has no owner)
  // and returns the command that ended it.
  uint16_t ExecView(TView* view);
  void EndModal(uint16_t command) override;
  virtual void EventError(TEvent& event);
  bool Valid(uint16_t command) override;

  size_t DataSize() const override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 protected:
  std::vector<std::unique_ptr<TView>> Children;

  void InsertView(std::unique_ptr<TView> view, TView* target);
  std::vector<TView*> Snapshot() const;
  void DoHandleEvent(TView* view, TEvent& event);
  // Loads the children stored by Store (used by load constructors of derived groups).
  void LoadChildren(TStream& s);
};

// The group at the root of the screen (the program); views outside it are not drawn.
extern TGroup* TheRootGroup;
// The view that runs modally at the moment.
extern TView* TheTopView;
