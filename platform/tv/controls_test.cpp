/*
 * Drives the controls as a user would: keys, text and clicks are queued on the headless display,
 * ExecuteDialog runs the dialog over them, and then the views' fields, the exchanged records or
 * the drawn rows are checked. Input must be queued before the dialog runs. The dialogs live on the
 * test's stack, so one that is inserted into the desktop to be drawn has to be taken out and
 * released before the test returns.
 */
#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/statictext.h"
#include "platform/tv/strings.h"
#include "platform/tv/terminal.h"
#include "platform/tv/testing.h"
#include "platform/tv/window.h"

TEST_F(TvTest, InputLineEditsWithinItsLimit) {
  TDialog dialog(TRect(0, 0, 30, 6), "");
  auto* line = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 2, 10, 3), 10));
  // A length byte and up to ten characters, hence 11 bytes for a limit of 10.
  uint8_t rec[11] = {3, 'a', 'b', 'c'};
  // The focused text is selected, so typing replaces it; Home, Del and an overlong entry.
  Display->PushText("hello");
  Display->PushKey(kbHome);
  Display->PushKey(kbDel);
  Display->PushKey(kbEnd);
  // Home and Del left "ello", so only six digits fit: "ello012345". Left then steps before the 5
  // and Backspace removes the 4.
  Display->PushText("0123456789");
  Display->PushKey(kbLeft);
  Display->PushKey(kbBack);
  App->ExecuteDialog(&dialog, nullptr);
  EXPECT_EQ(line->Data, "ello01235");  // ten characters at most, then Left and Backspace
  line->SetData(rec);
  EXPECT_EQ(line->Data, "abc");
  uint8_t out[11];
  line->GetData(out);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[3], 'c');
}

TEST_F(TvTest, ClustersByKeysAndMouse) {
  TDialog dialog(TRect(0, 0, 40, 8), "");
  auto* radio = dialog.Insert(std::make_unique<TRadioButtons>(TRect(2, 2, 18, 5), std::vector<std::string>{"~O~ne", "~T~wo", "T~h~ree"}));
  auto* check = dialog.Insert(std::make_unique<TCheckBoxes>(TRect(20, 2, 36, 4), std::vector<std::string>{"~A~", "~B~"}));
  Display->PushKey(kbDown);         // radio: moving chooses
  Display->PushKey(AltKeyOf('B'));  // check box B by hot key
  Display->Click(20 + 3, 2);        // check box A by mouse (no menu bar: the desktop starts at row 0)
  App->ExecuteDialog(&dialog, nullptr);
  EXPECT_EQ(radio->Value, 1u);
  // Both boxes are ticked, one bit each: 1 for A plus 2 for B.
  EXPECT_EQ(check->Value, 3u);
  // Two bytes for each cluster: the radio buttons take index 2, the check boxes the bit mask 1,
  // which ticks A alone.
  uint16_t data[2] = {2, 1};
  dialog.SetData(data);
  App->DeskTop->Insert(std::unique_ptr<TView>(&dialog));
  EXPECT_TRUE(radio->Mark(2));
  EXPECT_TRUE(check->Mark(0));
  EXPECT_NE(Row(2).find(" ( ) One "), std::string::npos);
  EXPECT_NE(Row(4).find(" (•) Three "), std::string::npos);
  EXPECT_NE(Row(2).find(" [X] A "), std::string::npos);
  // The cell holds the raw mark character 7, which Row shows as a bullet; it stands at offset 2 of
  // " ( ) ", in the third item's row.
  EXPECT_EQ(Cell(2 + 2, 4).Char, 7);
  // Releasing the pointer keeps it from deleting a dialog that is a local variable.
  App->DeskTop->Remove(&dialog).release();
}

TEST_F(TvTest, ButtonsPressByHotKeyMouseAndDefault) {
  struct {
    std::function<void(THeadlessDisplay&)> Input;
    uint16_t Expected;
  } cases[] = {
      {[](THeadlessDisplay& d) { d.PushKey(AltKeyOf('N')); }, cmNo},
      {[](THeadlessDisplay& d) { d.PushKey(KeyOfChar('n')); }, cmNo},  // plain hot key: no input line takes it
      {[](THeadlessDisplay& d) { d.PushKey(kbEnter); }, cmYes},        // the default button
      {[](THeadlessDisplay& d) { d.Click(16, 3); }, cmNo},
      {[](THeadlessDisplay& d) { d.PushKey(kbTab); d.PushKey(kbSpace); }, cmNo},
      {[](THeadlessDisplay& d) { d.PushKey(kbEsc); }, cmCancel},
  };
  for (const auto& c : cases) {
    // A new dialog for each case, so focus and button state do not carry over to the next one.
    TDialog dialog(TRect(0, 0, 40, 8), "");
    dialog.Insert(std::make_unique<TButton>(TRect(2, 3, 12, 5), "~Y~es", cmYes, bfDefault));
    dialog.Insert(std::make_unique<TButton>(TRect(14, 3, 24, 5), "~N~o", cmNo, bfNormal));
    c.Input(*Display);
    EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), c.Expected);
  }
  // A button whose command is disabled cannot be pressed.
  DisableCommand(cmNo);
  TDialog dialog(TRect(0, 0, 40, 8), "");
  dialog.Insert(std::make_unique<TButton>(TRect(14, 3, 24, 5), "~N~o", cmNo, bfNormal));
  Display->PushKey(AltKeyOf('N'));
  // The refused key sends no cmNo, and the run ends with cmCancel instead.
  EXPECT_EQ(App->ExecuteDialog(&dialog, nullptr), cmCancel);
  // The enabled commands belong to the whole program, not to this dialog, so cmNo would otherwise
  // stay disabled after the test.
  EnableCommand(cmNo);
}

TEST_F(TvTest, ListBoxScrollsAndExchangesItsRecord) {
  TStrCollection items(30, 5);
  for (int i = 0; i < 30; ++i) items.Add("Item " + std::to_string(i));
  TDialog dialog(TRect(0, 0, 30, 10), "");
  auto* bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(20, 1, 21, 6)));
  auto* list = dialog.Insert(std::make_unique<TListBox>(TRect(2, 1, 20, 6), 1, bar));
  TListBoxRec rec{NewListRef(&items), 3};
  Display->PushKey(kbPgDn);  // 3 + 5
  Display->PushKey(kbDown);
  // From 9 to the last item, 29, which leaves 25 to 29 in the five rows; Up to 28 then needs no
  // scrolling.
  Display->PushKey(kbCtrlPgDn);
  Display->PushKey(kbUp);
  App->ExecuteDialog(&dialog, &rec);
  dialog.GetData(&rec);
  EXPECT_EQ(rec.Selection, 28);
  EXPECT_EQ(bar->Value, 28);
  EXPECT_EQ(list->TopItem, 25);
  App->DeskTop->Insert(std::unique_ptr<TView>(&dialog));
  // Item 28 is three rows below TopItem 25, and the list starts at row 1.
  EXPECT_NE(Row(4).find("Item 28"), std::string::npos);
  App->DeskTop->Remove(&dialog).release();
  // The scroll bar moves the focus too.
  bar->SetValue(0);
  EXPECT_EQ(list->Focused, 0);
  EXPECT_EQ(list->TopItem, 0);
}

TEST_F(TvTest, TerminalKeepsTheLastBytesInWholeLines) {
  TTerminal terminal(TRect(0, 0, 20, 3), nullptr, nullptr, 20);
  terminal.Write("first line\nsecond\nthird\n");
  // The 24 bytes written exceed the limit of 20, so the oldest line goes whole, leaving 13.
  EXPECT_EQ(terminal.Buffer, "second\nthird\n");
  terminal.Write("x");
  EXPECT_EQ(terminal.Buffer, "second\nthird\nx");
  // Three lines fit the three rows, so nothing is scrolled.
  EXPECT_EQ(terminal.Delta.Y, 0);
  terminal.Write("\nmore\nand more\n");
  EXPECT_LE(terminal.Buffer.size(), 20u);
  // The newest line, 9 bytes long, must still be the end of the buffer.
  EXPECT_EQ(terminal.Buffer.rfind("and more\n"), terminal.Buffer.size() - 9);
}

TEST(StaticText, WrapsAndCentres) {
  EXPECT_EQ(WrapText("one two three", 8), (std::vector<std::string>{"one two", "three"}));
  // Character 3 marks a centred line and stays in the result. The literals are split because a, b,
  // c and d would be read as further hex digits of the escape.
  EXPECT_EQ(WrapText("\x03" "ab\r\x03" "cd", 10), (std::vector<std::string>{"\x03" "ab", "\x03" "cd"}));
  // Without a blank to break at, the word is cut at the full width: 4, 4 and 2 characters.
  EXPECT_EQ(WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}
