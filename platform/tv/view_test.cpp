#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/inputline.h"
#include "platform/tv/statictext.h"
#include "platform/tv/testing.h"
#include "platform/tv/window.h"

namespace {
// A view that fills itself with one character.
class TFill : public TView {
 public:
  TFill(const TRect& r, char c) : TView(r), C(c) {}
  char C;
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, C, 0x1E, Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
};
}  // namespace

TEST_F(TvTest, ViewsAboveHideAndShadowThoseBelow) {
  TDeskTop* desk = App->DeskTop;
  desk->Insert(std::make_unique<TFill>(TRect(0, 0, 10, 5), 'a'));
  auto* top = desk->Insert(std::make_unique<TFill>(TRect(2, 1, 6, 3), 'b'));
  top->State |= sfShadow;
  // Drawing the lower view alone keeps the upper one and its shadow intact.
  desk->At(1)->DrawView();
  FlushScreen();
  // The desktop starts at screen row 0 without a menu bar.
  EXPECT_EQ(Display->Row(1).substr(0, 10), "aabbbbaaaa");
  EXPECT_EQ(Display->Cell(6, 2).Char, 'a');
  EXPECT_EQ(Display->Cell(6, 2).Attr, 0x08);  // in the shadow
  EXPECT_EQ(Display->Cell(1, 2).Attr, 0x1E);
  EXPECT_EQ(Display->Cell(4, 3).Attr, 0x08);
  EXPECT_EQ(Display->Cell(9, 4).Attr, 0x1E);
}

TEST_F(TvTest, PaletteChainMapsControlColoursToAttributes) {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Title");
  auto* text = dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 20, 3), "x"));
  App->DeskTop->Insert(std::move(dialog));
  // Static text 1 -> dialog 6 -> application 37.
  EXPECT_EQ(text->MapColor(1), static_cast<uint8_t>(StandardAppPalette(apColor)[36]));
  App->AppPalette = apMonochrome;
  EXPECT_EQ(text->MapColor(1), static_cast<uint8_t>(StandardAppPalette(apMonochrome)[36]));
  EXPECT_EQ(text->MapColor(200), ErrorAttr);
  EXPECT_EQ(StandardAppPalette(apColor).size(), 127u);
}

TEST_F(TvTest, TabMovesFocusAndDataFollowsInsertionOrder) {
  TDialog dialog(TRect(0, 0, 40, 10), "D");
  auto* a = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 2, 12, 3), 5));
  dialog.Insert(std::make_unique<TLabel>(TRect(2, 1, 10, 2), "~A~lpha", a));
  auto* b = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 4, 12, 5), 3));
  dialog.Insert(std::make_unique<TButton>(TRect(20, 6, 30, 8), "O~K~", cmOK, bfDefault));
  ASSERT_EQ(dialog.DataSize(), 6u + 4u);
  uint8_t record[10] = {2, 'h', 'i', 0, 0, 0, 3, 'a', 'b', 'c'};
  dialog.SetData(record);
  EXPECT_EQ(a->Data, "hi");
  EXPECT_EQ(b->Data, "abc");
  // Tab to the second line, replace its text (focus selected it), Enter presses OK.
  Display->PushKey(kbTab);
  Display->PushText("xy");
  Display->PushKey(kbEnter);
  EXPECT_EQ(App->ExecuteDialog(&dialog, record), cmOK);
  EXPECT_EQ(record[6], 2);
  EXPECT_EQ(record[7], 'x');
  EXPECT_EQ(record[8], 'y');
  EXPECT_EQ(record[1], 'h');
}

TEST_F(TvTest, ExhaustedInputCancelsModalDialogAndEndsProgram) {
  TDialog dialog(TRect(0, 0, 20, 6), "D");
  EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), cmCancel);
  App->Run();  // returns at once
}

// A message box over a modal dialog over a window: when the box closes, the dialog is still in
// front of the window and on the screen.
TEST_F(TvTest, ClosingANestedModalViewKeepsTheOuterDialogInFront) {
  TWindow* window = App->DeskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 80, 23), "Window", 1));
  class TAsking : public TDialog {
   public:
    TAsking() : TDialog(TRect(10, 5, 50, 15), "Outer") {}
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyCode == kbF2) {
        ClearEvent(event);
        TDialog inner(TRect(20, 8, 40, 12), "Inner");
        Owner->ExecView(&inner);
        EXPECT_EQ(Owner->Last(), this);
        EXPECT_EQ(Owner->Current, this);
        return;
      }
      TDialog::HandleEvent(event);
    }
  } outer;
  Display->PushKey(kbF2);
  Display->PushKey(kbEsc);  // closes the inner dialog
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (!d.Shows("Inner") && d.Shows("Outer")) d.PushKey(kbEsc);
  };
  EXPECT_EQ(App->ExecuteDialog(&outer, nullptr), cmCancel);
  EXPECT_EQ(App->DeskTop->Current, window);
}

namespace {
// One pass of the program's event loop with a key waiting, as after the terminal's size changed.
void NextEvent(TProgram& app, THeadlessDisplay& display) {
  display.PushKey(kbNoKey + 'x');
  TEvent e;
  app.GetEvent(e);
}
}  // namespace

TEST_F(TvTest, AWideProgramTakesTheDisplaysColumnsAndFollowsTheirChanges) {
  App.reset();
  Display->Columns = 132;
  App = std::make_unique<TProgram>();
  EXPECT_EQ(App->Size.X, 80) << "a program that asks for nothing more keeps the standard screen";
  App.reset();

  App = std::make_unique<TProgram>(MaxScreenWidth);
  App->SetStatusLine(std::make_unique<TStatusLine>(TRect(0, 24, 80, 25), std::vector<TStatusDef>{{0, 0xFFFF, {}}}));
  auto* wide = App->InsertWindow(std::make_unique<TFill>(TRect(0, 0, 132, 3), 'w'));
  wide->GrowMode = gfGrowHiX;
  EXPECT_EQ(TextScreen().Width(), 132);
  EXPECT_EQ(App->DeskTop->Size.X, 132);
  EXPECT_EQ(App->StatusLineView->Size.X, 132);
  EXPECT_EQ(Cell(131, 1).Char, 'w');

  struct TCase {
    int Terminal, Screen;
  } cases[] = {{100, 100}, {200, MaxScreenWidth}, {60, ScreenWidth}, {81, 81}};
  for (const TCase& c : cases) {
    Display->Columns = c.Terminal;
    NextEvent(*App, *Display);
    EXPECT_EQ(TextScreen().Width(), c.Screen) << c.Terminal;
    EXPECT_EQ(App->StatusLineView->Size.X, c.Screen) << c.Terminal;
    EXPECT_EQ(wide->Size.X, c.Screen) << c.Terminal;
    EXPECT_EQ(Cell(c.Screen - 1, 1).Char, 'w') << c.Terminal;
  }
}
