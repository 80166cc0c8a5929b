/*
 * Keeps the last presented text screen in memory and serves input from a queue that tests fill.
 * Present copies the screen and passes it on for a snapshot; NextEvent takes events from the front
 * and turns to the feeder when none are left. The Exhausted flag links the two sides: a feeder
 * that pushes nothing sets it, and a new event clears it.
 */
#include "platform/pc/display_headless.h"

#include "platform/pc/keys.h"
#include "platform/pc/snapshot.h"

void THeadlessDisplay::Present(const TTextScreen& screen) {
  Shown = screen;
  ++Presents;
  SnapshotTextScreen(screen);
}

bool THeadlessDisplay::NextEvent(TDisplayEvent& event) {
  if (Queue.empty() && Feeder && !Exhausted) {
    // The feeder sees the screen as the user would at this moment.
    FlushScreen();
    Feeder(*this);
    // Keeps the feeder from being called again on each poll; it gets another turn after something
    // has been pushed from elsewhere.
    if (Queue.empty()) Exhausted = true;
  }
  if (Queue.empty()) {
    if (!Feeder) Exhausted = true;
    return false;
  }
  event = Queue.front();
  Queue.pop_front();
  return true;
}

bool THeadlessDisplay::InputExhausted() const { return Queue.empty() && (Exhausted || !Feeder); }

void THeadlessDisplay::PushKey(uint16_t keyCode, uint8_t shift) {
  TDisplayEvent e;
  e.Kind = deKey;
  e.KeyCode = keyCode;
  e.Shift = shift;
  Queue.push_back(e);
  // New input revives an exhausted display, so the feeder is asked again once the queue drains.
  Exhausted = false;
}

void THeadlessDisplay::PushText(const std::string& text) {
  for (unsigned char c : text) PushKey(KeyOfChar(c));
}

void THeadlessDisplay::PushMouse(TDisplayEventKind kind, int x, int y, uint8_t buttons) {
  TDisplayEvent e;
  e.Kind = kind;
  e.X = static_cast<int16_t>(x);
  e.Y = static_cast<int16_t>(y);
  e.Buttons = buttons;
  Queue.push_back(e);
  Exhausted = false;
}

void THeadlessDisplay::Click(int x, int y) {
  PushMouse(deMouseDown, x, y, mbLeftButton);
  PushMouse(deMouseUp, x, y, 0);
}

void THeadlessDisplay::DoubleClick(int x, int y) {
  Click(x, y);
  Click(x, y);
}

bool THeadlessDisplay::Shows(const std::string& utf8) const {
  for (int y = 0; y < ScreenHeight; ++y)
    if (Shown.RowText(y).find(utf8) != std::string::npos) return true;
  return false;
}

THeadlessDisplay& UseHeadlessDisplay() {
  auto display = std::make_unique<THeadlessDisplay>();
  // Taken before the move empties the pointer; the reference is good only while this display
  // exists.
  THeadlessDisplay& ref = *display;
  SetCurrentDisplay(std::move(display));
  return ref;
}
