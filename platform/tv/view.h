// Views: rectangles of the screen that draw themselves and handle events. A view lives in a
// group (its Owner), which owns it; positions are relative to the owner.
//
// Drawing: Draw() fills lines through a TDrawBuffer and writes them with WriteLine/WriteBuf.
// Every written cell is clipped to the owners' extents and hidden where a view above (later in
// an owner's Z-order) covers it; shadows of views above darken it. The program redraws the whole
// screen after each handled event and flushes it once per pass of the event loop; DrawView()
// draws one view at once (for progress shown while the program does not return to the loop).
//
// Streams: a streamable view has a registered type number, a load constructor T(TStream&) and a
// Store that first stores its base class. Views that refer to other views of the same group
// (labels to their controls, lists to their scroll bars) store the peer's index in the group.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/stream.h"
#include "platform/tv/commands.h"
#include "platform/tv/drawbuf.h"
#include "platform/tv/event.h"
#include "platform/tv/objects.h"
#include "platform/tv/palette.h"

class TGroup;

enum : uint16_t {
  sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008, sfActive = 0x010,
  sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080, sfDisabled = 0x100, sfModal = 0x200,
  sfDefault = 0x400, sfExposed = 0x800,
};

enum : uint16_t {
  ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
  ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
  ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400,
};

enum : uint8_t {
  gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08, gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

enum : uint8_t {
  dmDragMove = 0x01, dmDragGrow = 0x02,
  dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0,
};

enum : uint16_t { hcNoContext = 0, hcDragging = 1 };

// Stream type numbers of the framework's objects.
enum : uint16_t {
  stView = 1, stFrame = 2, stScrollBar = 3, stScroller = 4, stListViewer = 5, stGroup = 6,
  stWindow = 7, stDialog = 10, stInputLine = 11, stButton = 12, stCluster = 13,
  stRadioButtons = 14, stCheckBoxes = 15, stStaticText = 16, stLabel = 17, stHistory = 18,
  stParamText = 19, stListBox = 20, stTerminal = 23, stBackground = 30, stDesktop = 31,
  stMenuBar = 40, stMenuBox = 41, stStatusLine = 42, stStringCollection = 51, stStringList = 52,
};

class TView : public TStreamable {
 public:
  explicit TView(const TRect& bounds);
  explicit TView(TStream& s);
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  uint16_t StreamType() const override { return stView; }
  void Store(TStream& s) const override;

  TGroup* Owner = nullptr;
  TPoint Origin, Size, Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // Geometry.
  TRect GetBounds() const { return {Origin, Origin + Size}; }
  TRect GetExtent() const { return {{0, 0}, Size}; }
  virtual void ChangeBounds(const TRect& bounds);
  void SetBounds(const TRect& bounds);
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  TPoint MakeGlobal(TPoint p) const;
  TPoint MakeLocal(TPoint p) const;
  bool MouseInView(TPoint screenPoint) const;
  bool ContainsMouse(const TEvent& e) const { return MouseInView(e.Where); }

  // Drawing.
  virtual void Draw();
  void DrawView();
  bool Exposed() const;
  void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, const std::string& s, uint8_t color);
  virtual const TPalette& GetPalette() const;
  // Attribute of a colour index (low byte) or two of them (high byte too).
  uint16_t GetColor(uint16_t color) const;
  uint8_t MapColor(uint8_t index) const;

  // Cursor.
  void SetCursor(int x, int y) { Cursor = {x, y}; }
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // State.
  virtual void SetState(uint16_t state, bool enable);
  bool GetState(uint16_t state) const { return (State & state) == state; }
  void Show() { if (!GetState(sfVisible)) SetState(sfVisible, true); }
  void Hide() { if (GetState(sfVisible)) SetState(sfVisible, false); }
  void Select();
  void Focus();
  bool Focused() const { return GetState(sfFocused); }
  virtual uint16_t GetHelpCtx() const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  bool EventAvail();
  bool CommandEnabled(uint16_t command) const { return ::CommandEnabled(command); }
  // Ends the modal view that this view runs in with the command.
  virtual void EndModal(uint16_t command);
  virtual uint16_t Execute();
  virtual bool Valid(uint16_t command);

  // Data exchange over the bytes of a record.
  virtual size_t DataSize() const { return 0; }
  virtual void GetData(void* rec) { (void)rec; }
  virtual void SetData(const void* rec) { (void)rec; }

  // Neighbours in the owner (insertion order), or nullptr.
  TView* NextView() const;
  TView* PrevView() const;
  // The modal view this view runs in.
  TView* TopView();

  // Stream references to views of the same group.
  void PutPeerViewPtr(TStream& s, const TView* peer) const;
  // The slot is filled once the whole group is loaded (with nullptr when the index names no
  // view of type T).
  template <class T>
  static void GetPeerViewPtr(TStream& s, T*& slot);

 protected:
  static void AddPeerFixup(TStream& s, int index, std::function<void(TView*)> assign);
};

// A view sends a message to another view and gets back what handled it (or nullptr).
TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Whether a cell of a view shows on the screen (inside its owners, not covered).
bool CellShows(const TView* view, TPoint local);

template <class T>
void TView::GetPeerViewPtr(TStream& s, T*& slot) {
  slot = nullptr;
  int index = s.ReadI16();
  if (index < 0) return;
  T** target = &slot;
  AddPeerFixup(s, index, [target](TView* v) { *target = dynamic_cast<T*>(v); });
}

// Registers the load function of a view type: T must have T(TStream&).
template <class T>
void RegisterViewType(uint16_t type) {
  RegisterType(type, [](TStream& s) -> std::unique_ptr<TStreamable> { return std::make_unique<T>(s); });
}
