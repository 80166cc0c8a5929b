/*
 * Owns child views, routes events to them and runs modal loops. Children holds the views in
 * Z-order, and Current points to one of them or is null; insertion, removal and SelectNext keep
 * the two in step through SetCurrent. Handlers may insert or remove views while an event is under
 * way, so loops walk a snapshot and check membership again before they call a child. ExecView
 * makes a view modal and calls its Execute, which pumps events until EndModal sets EndState and
 * Valid agrees.
 */
#include "platform/tv/group.h"

#include "platform/tv/peer_fixup.h"

namespace {
// A stack, because a child being loaded may be a group that loads children of its own. The local
// static exists from the first call on, whatever the order of static initialisation.
std::vector<TPeerFixups*>& FixupStack() {
  static std::vector<TPeerFixups*> stack;
  return stack;
}
// Groups in files nest (dialogs in windows, menus in menus), but never this deep.
constexpr size_t MaxGroupNesting = 16;
}  // namespace

// Null when no group is loading. The result is a local variable of LoadChildren, so it must not be
// kept after the load.
TPeerFixups* CurrentPeerFixups() { return FixupStack().empty() ? nullptr : FixupStack().back(); }

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  EventMask = 0xFFFF;
}

TGroup::TGroup(TStream& s) : TView(s) { LoadChildren(s); }

void TGroup::LoadChildren(TStream& s) {
  // Bounds the recursion, so that a damaged file ends in a stream error and not in an exhausted
  // call stack.
  if (FixupStack().size() >= MaxGroupNesting) {
    s.Error(stReadError, "views nested too deeply");
    return;
  }
  TPeerFixups fixups;
  FixupStack().push_back(&fixups);
  int count = s.ReadU16();
  for (int i = 0; i < count && s.Ok(); ++i) {
    std::unique_ptr<TView> child = s.GetAs<TView>();
    if (child) InsertView(std::move(child), nullptr);
  }
  int current = s.ReadI16();
  // Popped before the error check, so that a failed load leaves no pointer to the dead local on
  // the stack.
  FixupStack().pop_back();
  if (!s.Ok()) return;
  // Peers are resolved only now, because a view may refer to a sibling that is stored after it.
  // Indexes count this group's children only.
  for (TPeerFixup& f : fixups) f.Assign(At(f.Index));
  // A stored -1 means no current child; At then gives nullptr and the selection made by the
  // insertions stays.
  if (TView* v = At(current)) SetCurrent(v);
}

TGroup::~TGroup() {
  // Children go first, top to bottom, while the group is still whole.
  Current = nullptr;
  while (!Children.empty()) Children.pop_back();
}

// The order is that of LoadChildren: base view, count, children bottom to top, index of Current.
void TGroup::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU16(static_cast<uint16_t>(Children.size()));
  for (const auto& child : Children) s.Put(child.get());
  s.WriteI16(static_cast<int16_t>(IndexOf(Current)));
}

TView* TGroup::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Children[static_cast<size_t>(index)].get();
}

// Only compares addresses and never follows the pointer, so it may be asked about a view that has
// been destroyed in the meantime.
int TGroup::IndexOf(const TView* view) const {
  if (!view) return -1;
  for (size_t i = 0; i < Children.size(); ++i)
    if (Children[i].get() == view) return static_cast<int>(i);
  return -1;
}

// Plain pointers without ownership. The copy keeps a loop valid when Children changes under it,
// but a view in it may be gone by the time it is reached.
std::vector<TView*> TGroup::Snapshot() const {
  std::vector<TView*> views;
  for (const auto& child : Children) views.push_back(child.get());
  return views;
}

void TGroup::InsertView(std::unique_ptr<TView> view, TView* target) {
  if (!view) return;
  TView* raw = view.get();
  raw->Owner = this;
  // The position is relative to the group: a view 52 wide in a group 80 wide starts at column 14.
  if (raw->Options & ofCenterX) raw->Origin.X = (Size.X - raw->Size.X) / 2;
  if (raw->Options & ofCenterY) raw->Origin.Y = (Size.Y - raw->Size.Y) / 2;
  // A target that is not a child counts as none, and the view goes on top.
  int index = target ? IndexOf(target) : -1;
  if (index < 0)
    Children.push_back(std::move(view));
  else
    Children.insert(Children.begin() + index, std::move(view));
  // Windows come to the front selected; controls take the focus only in an empty group.
  if ((raw->Options & ofSelectable) && (raw->State & sfVisible) && ((raw->Options & ofTopSelect) || !Current))
    SetCurrent(raw);
  if (raw->Exposed()) raw->DrawView();
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> view, TView* target) {
  TView* raw = view.get();
  InsertView(std::move(view), target);
  return raw;
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
  int index = IndexOf(view);
  if (index < 0) return nullptr;
  bool wasCurrent = Current == view;
  // Deselected while it is still a child with an owner, so that its SetState runs in an intact
  // group. The replacement is chosen only after the view has left Children.
  if (wasCurrent) SetCurrent(nullptr);
  std::unique_ptr<TView> taken = std::move(Children[static_cast<size_t>(index)]);
  Children.erase(Children.begin() + index);
  taken->Owner = nullptr;
  if (wasCurrent) SelectNext(false);
  return taken;
}

// Only the order changes: the view keeps its address, so pointers to it hold, and nothing is
// redrawn here.
void TGroup::MakeTop(TView* view) {
  int index = IndexOf(view);
  if (index < 0 || index == Count() - 1) return;
  std::unique_ptr<TView> taken = std::move(Children[static_cast<size_t>(index)]);
  Children.erase(Children.begin() + index);
  Children.push_back(std::move(taken));
}

void TGroup::SetCurrent(TView* view, TSelectMode) {
  if (Current == view) return;
  TView* old = Current;
  // Current changes before the two SetState calls, so code they run already sees the new
  // selection. The old view is deselected first.
  Current = view;
  if (old) old->SetState(sfSelected, false);
  if (view) view->SetState(sfSelected, true);
}

void TGroup::SelectNext(bool forwards) {
  int n = Count();
  if (n == 0) {
    SetCurrent(nullptr);
    return;
  }
  int start = IndexOf(Current);
  // Without a current child the first step lands on an end: index 0 forwards, n - 1 backwards.
  if (start < 0) start = forwards ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // Adding n * 2 keeps the dividend positive: of 3 children, one step back from 0 is (0 - 1 + 6)
    // % 3 = 2. The last step, n, comes back to the start itself.
    int i = forwards ? (start + step) % n : (start - step + n * 2) % n;
    TView* v = At(i);
    if ((v->Options & ofSelectable) && v->GetState(sfVisible) && !v->GetState(sfDisabled)) {
      if (v != Current) {
        if (v->Options & ofTopSelect) MakeTop(v);
        SetCurrent(v);
      }
      return;
    }
  }
  // No candidate was found. Current is dropped if it is hidden or not selectable, but a disabled
  // one stays.
  if (Current && (!(Current->Options & ofSelectable) || !Current->GetState(sfVisible))) SetCurrent(nullptr);
}

void TGroup::Draw() {
  for (TView* v : Snapshot())
    if (v->GetState(sfVisible)) v->DrawView();
}

void TGroup::DoHandleEvent(TView* view, TEvent& event) {
  if (!view || IndexOf(view) < 0) return;
  // Disabled views get no input or commands but still receive broadcasts, so they can follow
  // changes.
  if (view->GetState(sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
  if (!(view->EventMask & event.What)) return;
  view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  if (event.What & (evKeyboard | evCommand)) {
    Phase = phPreProcess;
    for (TView* v : Snapshot()) {
      if (event.What == evNothing) break;
      if (IndexOf(v) >= 0 && (v->Options & ofPreProcess)) DoHandleEvent(v, event);
    }
    Phase = phFocused;
    // Current is read only here, so a selection made by a view in the first phase already counts.
    if (event.What != evNothing) DoHandleEvent(Current, event);
    Phase = phPostProcess;
    for (TView* v : Snapshot()) {
      if (event.What == evNothing) break;
      if (IndexOf(v) >= 0 && (v->Options & ofPostProcess)) DoHandleEvent(v, event);
    }
    Phase = phFocused;
  } else if (event.What & evMouse) {
    // The topmost visible child under the mouse.
    for (int i = Count() - 1; i >= 0; --i) {
      TView* v = At(i);
      if (v->GetState(sfVisible) && v->ContainsMouse(event)) {
        DoHandleEvent(v, event);
        // The search ends at this view even if it is disabled or ignores the event; a click never
        // falls through to a view beneath it.
        break;
      }
    }
  } else {
    for (TView* v : Snapshot()) {
      if (event.What == evNothing) break;
      DoHandleEvent(v, event);
    }
  }
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfActive | sfDragging))
    for (TView* v : Snapshot()) v->SetState(state & (sfActive | sfDragging), enable);
  // Focus follows the selection down one path, whereas the active and dragging states above go to
  // every child.
  if ((state & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Taken before SetBounds changes Size: from 40 x 10 to 50 x 12 gives (10, 2). A pure move gives
  // (0, 0), and the children, placed relative to the group, need no change.
  TPoint delta = (bounds.B - bounds.A) - Size;
  if (delta.X == 0 && delta.Y == 0) {
    SetBounds(bounds);
    return;
  }
  SetBounds(bounds);
  for (TView* v : Snapshot()) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  }
}

uint16_t TGroup::GetHelpCtx() const {
  uint16_t h = Current ? Current->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
  return h != hcNoContext ? h : TView::GetHelpCtx();
}

uint16_t TGroup::Execute() {
  do {
    // Cleared on each round, because a refusal by Valid leaves the old command here and the inner
    // loop would stop after one event.
    EndState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      if (e.What != evNothing) EventError(e);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

uint16_t TGroup::ExecView(TView* view) {
  if (!view) return cmCancel;
  uint16_t saveOptions = view->Options;
  TGroup* saveOwner = view->Owner;
  TView* saveTop = TheTopView;
  TView* saveCurrent = Current;
  TheTopView = view;
  // Keeps InsertView from selecting the view by itself; the selection is made explicitly below.
  view->Options &= static_cast<uint16_t>(~ofSelectable);
  // Needed before Execute: EndModal stores its command in a group only while this flag is set.
  view->SetState(sfModal, true);
  // The caller still owns the view, which may even be a local variable. The unique_ptr is a loan
  // that the release below must end, or the group would delete it.
  if (!saveOwner) InsertView(std::unique_ptr<TView>(view), nullptr);
  SetCurrent(view, enterSelect);
  uint16_t result = view->Execute();
  if (!saveOwner) {
    // The views below come back as they were: letting the removal select the next view would
    // bring a window to the front over a modal dialog that is still running below this one.
    if (Current == view) SetCurrent(nullptr);
    Remove(view).release();  // the caller keeps the view
  }
  // The former current view may have been removed during the modal run, so its membership is
  // checked first.
  if (IndexOf(saveCurrent) >= 0)
    SetCurrent(saveCurrent, leaveSelect);
  else if (!Current)
    SelectNext(false);
  view->SetState(sfModal, false);
  view->Options = saveOptions;
  TheTopView = saveTop;
  return result;
}

void TGroup::EndModal(uint16_t command) {
  if (GetState(sfModal))
    EndState = command;
  else
    TView::EndModal(command);
}

// Climbs from owner to owner until a class overrides it; a group without an owner drops the event.
void TGroup::EventError(TEvent& event) {
  if (Owner) Owner->EventError(event);
}

// The first refusal ends the round, so children above it are not asked.
bool TGroup::Valid(uint16_t command) {
  for (TView* v : Snapshot())
    if (IndexOf(v) >= 0 && !v->Valid(command)) return false;
  return true;
}

size_t TGroup::DataSize() const {
  size_t n = 0;
  for (const auto& child : Children) n += child->DataSize();
  return n;
}

// rec must have room for DataSize() bytes. Children of 80, 0 and 2 bytes use offsets 0, 80 and 80,
// so changing their order changes the record layout.
void TGroup::GetData(void* rec) {
  size_t offset = 0;
  for (const auto& child : Children) {
    child->GetData(static_cast<char*>(rec) + offset);
    offset += child->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  size_t offset = 0;
  for (const auto& child : Children) {
    child->SetData(static_cast<const char*>(rec) + offset);
    offset += child->DataSize();
  }
}
