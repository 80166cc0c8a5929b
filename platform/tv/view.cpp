#include "platform/tv/view.h"

#include <vector>

#include "platform/tv/group.h"
#include "platform/tv/peer_fixup.h"

// Exposed() accepts only views whose owner chain ends here, so nothing is drawn while this is
// null.
TGroup* TheRootGroup = nullptr;
// When set, TopView() returns this instead of searching the owners for a modal view.
TView* TheTopView = nullptr;

namespace {
const TPoint ShadowSize{2, 1};
constexpr uint8_t ShadowAttr = 0x08;
}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::TView(TStream& s) {
  // The fields are read in exactly the order in which Store writes them.
  Origin.X = s.ReadI16();
  Origin.Y = s.ReadI16();
  Size.X = s.ReadI16();
  Size.Y = s.ReadI16();
  Cursor.X = s.ReadI16();
  Cursor.Y = s.ReadI16();
  GrowMode = s.ReadU8();
  DragMode = s.ReadU8();
  HelpCtx = s.ReadU16();
  State = s.ReadU16();
  Options = s.ReadU16();
  EventMask = s.ReadU16();
  // Sizes from a file are kept to what a screen line can hold.
  if (Size.X < 0 || Size.X > MaxViewWidth || Size.Y < 0 || Size.Y > 255 || Origin.X < -1000 || Origin.X > 1000 ||
      Origin.Y < -1000 || Origin.Y > 1000) {
    s.Error(stReadError, "view bounds out of range");
    Size = {0, 0};
  }
  // These bits belong to the running program. If they were taken from a file, a view could claim a
  // focus or modal state that its group never gave it.
  State &= ~(sfSelected | sfFocused | sfActive | sfModal | sfExposed | sfDragging);
}

TView::~TView() {
  if (TheTopView == this) TheTopView = nullptr;
}

void TView::Store(TStream& s) const {
  s.WriteI16(static_cast<int16_t>(Origin.X));
  s.WriteI16(static_cast<int16_t>(Origin.Y));
  s.WriteI16(static_cast<int16_t>(Size.X));
  s.WriteI16(static_cast<int16_t>(Size.Y));
  s.WriteI16(static_cast<int16_t>(Cursor.X));
  s.WriteI16(static_cast<int16_t>(Cursor.Y));
  s.WriteU8(GrowMode);
  s.WriteU8(DragMode);
  s.WriteU16(HelpCtx);
  s.WriteU16(static_cast<uint16_t>(State & ~(sfSelected | sfFocused | sfActive | sfModal | sfExposed | sfDragging)));
  s.WriteU16(Options);
  s.WriteU16(EventMask);
}

// Sets the rectangle without regard to SizeLimits. A reversed rectangle becomes empty, and the
// origin is kept as given.
void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  if (Size.X < 0) Size.X = 0;
  if (Size.Y < 0) Size.Y = 0;
  if (Size.X > MaxViewWidth) Size.X = MaxViewWidth;
}

void TView::ChangeBounds(const TRect& bounds) { SetBounds(bounds); }

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = Owner ? Owner->Size : TPoint{TextScreen().Width(), ScreenHeight};
}

// Limits the size by moving only the far corner, then goes through the virtual ChangeBounds so
// that derived views can adapt to the new size.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, max.Y);
  ChangeBounds(bounds);
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  // Moves one edge; s is the owner's new size, which must already be set, and d its change. With
  // gfGrowRel the edge is scaled and rounded: edge 40 in an owner grown from 80 to 100 gives (4000
  // + 40) / 80 = 50. Without it the edge moves by d, to 60. An old size of zero (s == d) also
  // takes the plain sum, which avoids a division by zero.
  auto grow = [&](int& i, int s, int d) { i = (GrowMode & gfGrowRel) && s != d ? (i * s + ((s - d) >> 1)) / (s - d) : i + d; };
  TPoint s = Owner ? Owner->Size : TPoint{};
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, s.X, delta.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, s.X, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, s.Y, delta.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, s.Y, delta.Y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, max.Y);
}

TPoint TView::MakeGlobal(TPoint p) const {
  // Starts with this view's own origin, so p is relative to the view itself: (0, 0) of a view at
  // (2, 1) in an owner at (10, 5) becomes (12, 6), if that owner has no owner.
  for (const TView* v = this; v; v = v->Owner) p = p + v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p = p - v->Origin;
  return p;
}

bool TView::MouseInView(TPoint screenPoint) const { return GetExtent().Contains(MakeLocal(screenPoint)); }

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// Follows the chain up: one invisible owner hides the view, and so does a chain that ends anywhere
// but at the root group. The sfExposed bit plays no part.
bool TView::Exposed() const {
  for (const TView* v = this; v; v = v->Owner) {
    if (!(v->State & sfVisible)) return false;
    if (!v->Owner) return v == TheRootGroup;
  }
  return false;
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

namespace {
// Whether a cell of a view shows on the screen, and whether a shadow above darkens it.
struct TClipChain {
  struct TLevel {
    const TGroup* Owner;
    int Index;
    TPoint Origin;  // of the child in the owner
    // Size of the owner, to which the child is clipped.
    TPoint Size;
  };
  // Innermost owner first. The levels are a snapshot, so a chain must not be kept across a move or
  // a change of Z-order.
  std::vector<TLevel> Levels;
  TPoint ViewSize;

  explicit TClipChain(const TView* view) : ViewSize(view->Size) {
    for (const TView* v = view; v->Owner; v = v->Owner)
      Levels.push_back({v->Owner, v->Owner->IndexOf(v), v->Origin, v->Owner->Size});
  }

  // 0 hidden, 1 shown, 2 shown in shadow.
  int Visibility(TPoint p) const {
    if (p.X < 0 || p.Y < 0 || p.X >= ViewSize.X || p.Y >= ViewSize.Y) return 0;
    bool shadowed = false;
    for (const TLevel& level : Levels) {
      p = p + level.Origin;
      if (p.X < 0 || p.Y < 0 || p.X >= level.Size.X || p.Y >= level.Size.Y) return 0;
      for (int i = level.Index + 1; i < level.Owner->Count(); ++i) {
        const TView* above = level.Owner->At(i);
        if (!(above->State & sfVisible)) continue;
        TRect r = above->GetBounds();
        if (r.Contains(p)) return 0;
        if (above->State & sfShadow) {
          TRect shadow(r.A + ShadowSize, r.B + ShadowSize);
          if (shadow.Contains(p)) shadowed = true;
        }
      }
    }
    if (p.X < 0 || p.Y < 0 || p.X >= TextScreen().Width() || p.Y >= ScreenHeight) return 0;
    return shadowed ? 2 : 1;
  }
};
}  // namespace

bool CellShows(const TView* view, TPoint local) {
  if (!view->Exposed()) return false;
  return TClipChain(view).Visibility(local) != 0;
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
  if (!Exposed() || w <= 0 || h <= 0) return;
  TClipChain chain(this);
  TPoint global = MakeGlobal({0, 0});
  TTextScreen& screen = TextScreen();
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int visibility = chain.Visibility({x + i, y + j});
      if (visibility == 0) continue;
      // The source index counts hidden cells too, so clipping does not shift the picture. A shadow
      // replaces the attribute and keeps the character.
      TScreenCell cell = cells[j * w + i];
      if (visibility == 2) cell.Attr = ShadowAttr;
      screen.WriteCell(global.X + x + i, global.Y + y + j, cell);
    }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  if (!Exposed() || w <= 0) return;
  w = std::min(w, MaxViewWidth);
  // The single row in b is repeated h times. One WriteBuf call of height h would instead read on
  // into the buffer for each further row.
  for (int j = 0; j < h; ++j) WriteBuf(x, y + j, w, 1, b.Data);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), count);
  WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, const std::string& s, uint8_t color) {
  TDrawBuffer b;
  b.MoveStr(0, s, MapColor(color));
  WriteLine(x, y, static_cast<int>(s.size()), 1, b);
}

const TPalette& TView::GetPalette() const {
  // MapColor skips an empty palette, so the index passes to the owner unchanged.
  static const TPalette empty;
  return empty;
}

// Turns an index into an attribute by looking it up in each non-empty palette on the way up. Index
// 1 of a static text in a dialog becomes 6, then 37, and entry 37 of the application palette is
// the attribute. Zero or an index beyond a palette gives ErrorAttr.
uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) return ErrorAttr;
  unsigned color = index;
  for (const TView* v = this; v; v = v->Owner) {
    const TPalette& p = v->GetPalette();
    if (p.empty()) continue;
    if (color == 0 || color > p.size()) return ErrorAttr;
    // The cast keeps entries above 0x7F from turning negative where char is signed.
    color = static_cast<uint8_t>(p[color - 1]);
  }
  return static_cast<uint8_t>(color);
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
  // A zero high byte means no second colour and stays zero instead of becoming ErrorAttr.
  if (color >> 8) result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
  return result;
}

void TView::SetState(uint16_t state, bool enable) {
  // The old value lets the steps below react to real changes only, so setting a bit again sends no
  // second message.
  uint16_t before = State;
  if (enable)
    State |= state;
  else
    State &= static_cast<uint16_t>(~state);
  if (!Owner) return;
  if ((state & sfSelected) && ((before ^ State) & sfSelected)) {
    // A selected view has the focus only while its owner has it. The nested call sends the focus
    // broadcast.
    bool focus = enable && Owner->GetState(sfFocused);
    if (focus != GetState(sfFocused)) SetState(sfFocused, focus);
  }
  if ((state & sfFocused) && ((before ^ State) & sfFocused))
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  if ((state & sfVisible) && ((before ^ State) & sfVisible)) {
    // A hidden view must not stay current. The owner is redrawn as a whole because hiding uncovers
    // what lies behind.
    if (!enable && Owner->Current == this) Owner->SelectNext(false);
    if (Owner->Exposed()) Owner->DrawView();
  }
}

void TView::Select() {
  if (!(Options & ofSelectable) || !Owner) return;
  if (Options & ofTopSelect) Owner->MakeTop(this);
  Owner->SetCurrent(this);
}

void TView::Focus() {
  if (Owner) {
    // Owners come first, from the outermost inwards, since SetState passes the focus on only from
    // a focused owner.
    Owner->Focus();
    Select();
  }
}

uint16_t TView::GetHelpCtx() const { return GetState(sfDragging) ? static_cast<uint16_t>(hcDragging) : HelpCtx; }

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !GetState(sfSelected) && !GetState(sfDisabled) && (Options & ofSelectable)) {
    Focus();
    // Without ofFirstClick the click that selects a view is used up by that; with it, derived
    // handlers still see the click.
    if (!(Options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  // Message() returns this pointer as the view that handled the event.
  event.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.What != evNothing) PutEvent(e);
  return e.What != evNothing;
}

void TView::EndModal(uint16_t command) {
  // Passes the command to the modal view. The test against this stops an endless recursion when
  // the view is itself the modal one.
  if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

uint16_t TView::Execute() { return cmCancel; }

bool TView::Valid(uint16_t) { return true; }

TView* TView::NextView() const {
  if (!Owner) return nullptr;
  return Owner->At(Owner->IndexOf(this) + 1);
}

TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  return Owner->At(Owner->IndexOf(this) - 1);
}

TView* TView::TopView() {
  if (TheTopView) return TheTopView;
  TView* v = this;
  while (v && !v->GetState(sfModal)) v = v->Owner;
  return v;
}

void TView::PutPeerViewPtr(TStream& s, const TView* peer) const {
  // -1 stands for no peer, and GetPeerViewPtr then leaves the slot null.
  int index = peer && Owner ? Owner->IndexOf(peer) : -1;
  s.WriteI16(static_cast<int16_t>(index));
}

void TView::AddPeerFixup(TStream& s, int index, std::function<void(TView*)> assign) {
  // The peer may not be loaded yet, so the assignment waits. GetPeerViewPtr captures the slot's
  // address, so the loading view must stay in place until then.
  if (TPeerFixups* fixups = CurrentPeerFixups())
    fixups->push_back({index, std::move(assign)});
  else
    s.Error(stReadError, "view reference outside a group");
}

TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Command = command;
  e.InfoPtr = infoPtr;
  receiver->HandleEvent(e);
  // The cast relies on ClearEvent having stored a TView pointer in InfoPtr.
  if (e.What == evNothing) return static_cast<TView*>(e.InfoPtr);
  return nullptr;
}
