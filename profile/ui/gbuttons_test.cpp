/*
 * Checks the buttons and the mouse queue on a headless display by reading pixels from the
 * framebuffer and feeding events by hand. The fixture starts graphics afresh for each test and
 * provides a full-screen panel as the root of the button list. Mouse input reaches the queue in
 * two ways: straight through Handler, or as raw display input that GetEvent fetches.
 */
#include "profile/ui/gbuttons.h"

#include <gtest/gtest.h>

#include "graphics/screen.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "profile/ui/gmouse.h"

namespace {

class GraphButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    Display = &UseHeadlessDisplay();
    Framebuffer().SetHooks({});
    GraphicsInit(Graphics, false);
    Screen.Init(Graphics, 0, 0, Graphics.GetMaxX(), Graphics.GetMaxY());
  }
  void TearDown() override { Graphics.CloseGraph(); }
  // Colours found in the 8 × 8 cell at (x, y).
  static bool CellHas(int x, int y, int colour) {
    // One pixel is enough, so a false result means that none of the 64 has the colour.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (Framebuffer().Pixel(x + c, y + r) == colour) return true;
    return false;
  }
  static TEvent Key(uint16_t code) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = code;
    return e;
  }
  static TEvent Mouse(uint16_t what, int x, int y) {
    TEvent e;
    e.What = what;
    e.Buttons = what == evMouseUp ? 0 : 1;
    e.Where = {x, y};
    return e;
  }
  THeadlessDisplay* Display = nullptr;
  TGraphics Graphics{Framebuffer()};
  TGraphicsMouse GraphicsMouse{Framebuffer()};
  TGroupPanel Screen;
};

TEST_F(GraphButtonTest, BoxHotKeyAndMarkedLettersInRed) {
  auto* b = static_cast<TGraphButton*>(InsertWidget(Screen, NewGraphButton(Graphics, 10, 20, "~p~rint", 5)));
  EXPECT_EQ(b->X2, 10 + 8 * 5 + 12);
  EXPECT_EQ(b->Y2, 38);
  EXPECT_EQ(b->HotKey, 'P');
  // Characters start 7 right of and 6 below the box corner, which gives (17, 26) for the p and
  // (25, 26) for the r.
  EXPECT_TRUE(CellHas(17, 26, 4));   // the marked letter
  EXPECT_FALSE(CellHas(25, 26, 4));  // the rest in black
  EXPECT_TRUE(CellHas(25, 26, 0));
  EXPECT_EQ(NewGraphButton(Graphics, 0, 0, "Close", 1)->HotKey, 1);
}

TEST_F(GraphButtonTest, ClicksAndHotKeysBecomeCommands) {
  InsertWidget(Screen, NewGraphButton(Graphics, 10, 20, "~P~rint", 5));  // box (10, 20)-(62, 38)
  struct TCase {
    TEvent event;
    bool command;
  } cases[] = {
      {Key(0x1970), true},                  // p: upper-cased
      {Key(0x2D78), false},                 // x
      {Mouse(evMouseUp, 62, 38), true},     // release on the edge
      {Mouse(evMouseUp, 63, 38), false},    // released outside
      {Mouse(evMouseAuto, 10, 20), true},   // held inside: repeats
      {Mouse(evMouseDown, 30, 30), false},  // presses are the window's
  };
  for (TCase& c : cases) {
    // HandleEvent rewrites the event, so a copy is sent and c.event stays whole for the failure
    // message.
    TEvent e = c.event;
    Screen.HandleEvent(e);
    EXPECT_EQ(e.What == evCommand && e.Command == 5, c.command) << c.event.What << " " << c.event.KeyCode;
  }
}

TEST_F(GraphButtonTest, FirstInsertedSeesEventsFirstAndDisabledButtonsPassThem) {
  InsertWidget(Screen, NewGraphButton(Graphics, 0, 0, "A", 1));
  // B now stands at the head of the list, yet hands the event to A first. Without a ~ both have
  // hot key 1, which is also the character code in 0x1E01.
  InsertWidget(Screen, NewGraphButton(Graphics, 30, 0, "B", 2));  // also answers to Ctrl+A
  TEvent e = Key(0x1E01);
  Screen.HandleEvent(e);
  EXPECT_EQ(e.Command, 1);

  DisableButton(GraphicsMouse, Screen.Child.get(), 1);
  EXPECT_TRUE(CellHas(7, 6, 8));  // the label greyed
  e = Key(0x1E01);
  Screen.HandleEvent(e);
  EXPECT_EQ(e.Command, 2);
  // The point lies in A's box, (0, 0)-(20, 18), and outside B's, which starts at x = 30, so with A
  // disabled the release comes back unchanged.
  e = Mouse(evMouseUp, 5, 5);
  Screen.HandleEvent(e);
  EXPECT_EQ(e.What, evMouseUp);

  EnableButton(GraphicsMouse, Screen.Child.get(), 1);
  EXPECT_FALSE(CellHas(7, 6, 8));
  EXPECT_TRUE(CellHas(7, 6, 0));
  e = Mouse(evMouseUp, 5, 5);
  Screen.HandleEvent(e);
  EXPECT_EQ(e.Command, 1);
  DisableButton(GraphicsMouse, Screen.Child.get(), 99);  // not in the list: nothing happens
}

TEST_F(GraphButtonTest, MouseQueueHoldsSixteenPressesAndGoesBeforeKeys) {
  GraphicsMouse.Install();
  // Twenty alternating presses and releases meet a queue of 16, so the last four are dropped.
  for (int i = 0; i < 20; ++i) GraphicsMouse.Handler(i % 2 ? mmLeftUp : mmLeftDown, i % 2 ? 0 : 1, i, 2 * i);
  GraphicsMouse.Handler(mmMove, 0, 300, 200);  // moves only update the position
  TGraphicsMouseState& m = GraphicsMouse.State;
  EXPECT_EQ(m.Count, 16);
  EXPECT_EQ(m.LastX, 300);
  EXPECT_EQ(m.LastY, 200);
  EXPECT_TRUE(m.InterruptSeen);

  GraphicsMouse.Install();  // afresh
  Display->PushMouse(deMouseDown, 100, 400, mbLeftButton);
  Display->PushKey(kbLeft);
  Display->PushMouse(deMouseUp, 101, 401, 0);
  Display->PushKey(kbRight);
  TEvent e;
  // These two entries stand ahead of the display's input. The first GetEvent call fetches the
  // press at (100, 400) and kbLeft and then stops reading, because a key is waiting; the release
  // and kbRight are fetched only once kbLeft has been handed out.
  GraphicsMouse.Handler(mmLeftDown, 1, 100, 400);  // arrived before the window looked
  GraphicsMouse.Handler(mmLeftUp, 0, 100, 400);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evMouseDown);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evMouseUp);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evMouseDown);
  EXPECT_EQ(e.Where.X, 100);
  EXPECT_EQ(e.Where.Y, 400);  // pixels
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evKeyDown);
  EXPECT_EQ(e.KeyCode, kbLeft);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evMouseUp);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.KeyCode, kbRight);
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evNothing);
}

TEST_F(GraphButtonTest, WithoutTheMouseInstalledOnlyKeysArrive) {
  Display->PushMouse(deMouseDown, 10, 10, mbLeftButton);
  Display->PushKey(kbEsc);
  TEvent e;
  // The press is read and thrown away, and the same call goes on to the key.
  GraphicsMouse.GetEvent(e);
  EXPECT_EQ(e.What, evKeyDown);
}

}  // namespace
