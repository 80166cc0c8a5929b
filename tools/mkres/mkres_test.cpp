/*
 * Exercises the resource compiler from the outside: layouts and texts held in memory are compiled,
 * the bytes are read back through the resource file reader, and the resulting objects are checked.
 * The first test goes furthest: it runs the loaded dialog on a headless display with typed keys
 * and a click, then compares the record the dialog filled. The second gives broken input and looks
 * at the first error reported, and the third checks how help texts are joined. Programs' own
 * stream types must be registered before an object that holds them is loaded.
 */
#include "tools/mkres/mkres.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/display_headless.h"
#include "platform/tv/button.h"
#include "platform/tv/helpwindow.h"
#include "platform/tv/cluster.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/program.h"
#include "platform/tv/resource.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

namespace {
// The controls that carry data stand in the same order as the fields of TEveryRecord, because a
// dialog moves its data control by control. Moving or adding one here means changing the record
// too; labels, buttons, the static text and the scroll bar add nothing to it.
const char* Layout = R"(
# Texts by key, layout once.
strings Strings { 10 @ok; 11 @cancel; 20 "Warning" }
menubar MenuBar {
  submenu @file { item @open cmd=102 key=F3 param="F3"; separator; item @exit cmd=1 key=AltX param="Alt-X" }
}
statusline StatusLine {
  def 0 65000 { item @exitkey key=AltX cmd=1 }
  def 65001 65001 { item "~F9~ Filter" key=F9 cmd=119 }
}
dialog Every 10 3 60 18 @title {
  inputline 15 2 40 3 maxlen=20 name=name
  label 2 2 14 3 @namelabel link=name
  radiobuttons 15 4 35 6 @metric @imperial
  label 2 4 14 5 @units
  checkboxes 15 7 35 9 @beep @save
  checkboxes 40 7 50 8 @beep state=0 noselect
  scrollbar 35 10 36 13 name=bar
  listbox 15 10 35 13 scrollbar=bar
  statictext 2 13 48 14 "\x03centred"
  button 15 14 25 16 @ok cmd=10 default
  button 27 14 37 16 @cancel cmd=11
  inputline 40 4 46 5 maxlen=4 type=166 extra=u8:1,u8:0
}
raw DiveDefRec0 170 { u8 48; u8 2; fstr21 @namelabel }
)";
// Each key must be asked for by the layout above, since CompileResources fails on a text that is
// given but not used.
const char* Texts =
    "ok = O~K~\ncancel = Cancel\nfile = ~F~ile\nopen = ~O~pen...\nexit = E~x~it\nexitkey = ~Alt-X~ Exit\n"
    "title = Alles drin\nnamelabel = ~N~ame\nmetric = ~M~etrisch\nimperial = ~I~mperial\nunits = Einheit\n"
    "beep = ~B~eep\nsave = ~S~ave\n";

#pragma pack(push, 1)
// The dialog's data as one block of bytes, packed because the controls leave no gaps between their
// values. An input line takes a length byte and its maxlen characters: 1 + 20 for Name, 1 + 4 for
// Number.
struct TEveryRecord {
  uint8_t Name[21];
  uint16_t Units;
  uint16_t Options;
  uint16_t Hidden;
  TListBoxRec List;
  uint8_t Number[5];
};
#pragma pack(pop)
}  // namespace

TEST(Mkres, CompilesLoadsAndRunsADialogHeadless) {
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  ASSERT_TRUE(CompileResources(Layout, Texts, bytes, errors)) << (errors.empty() ? "" : errors[0]);
  // The program side: its own type 166 loads as an input line with two more bytes.
  RegisterType(166, [](TStream& s) -> std::unique_ptr<TStreamable> {
    auto line = std::make_unique<TInputLine>(s);
    // These two reads take the bytes that extra=u8:1,u8:0 stored after the base's fields. Left
    // unread, they would be taken for the start of whatever follows in the stream.
    s.ReadU8();
    s.ReadU8();
    return line;
  });
  // Reads the raw object in the order the layout wrote it: two single bytes, then the 21-byte
  // string. Only the string is kept, under number 0 of a string list, so that the test can ask for
  // it.
  RegisterType(170, [](TStream& s) -> std::unique_ptr<TStreamable> {
    auto list = std::make_unique<TStringList>();
    s.ReadU8();
    s.ReadU8();
    list->Put(0, s.ReadFixedStr(21));
    return list;
  });
  THeadlessDisplay& display = UseHeadlessDisplay();
  auto read = TResourceFile::Read(std::make_unique<TMemoryStream>(bytes));
  ASSERT_TRUE(read) << read.Error();
  TResourceFile& file = *read.Value();
  auto strings = file.GetAs<TStringList>("Strings");
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->Get(10), "O~K~");
  // A number that is not in the list gives an empty text, not a failure.
  EXPECT_EQ(strings->Get(99), "");
  EXPECT_EQ(file.GetAs<TStringList>("DiveDefRec0")->Get(0), "~N~ame");

  TProgram app;
  app.SetMenuBar(file.GetAs<TMenuBar>("MenuBar"));
  app.SetStatusLine(file.GetAs<TStatusLine>("StatusLine"));
  ASSERT_TRUE(app.MenuBarView);
  ASSERT_TRUE(app.StatusLineView);
  auto dialog = file.GetAs<TDialog>("Every");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->Title, "Alles drin");
  // ExecuteDialog is handed just the address of the record, so a difference in size must stop the
  // test here, before the dialog reads or writes beyond it.
  ASSERT_EQ(dialog->DataSize(), sizeof(TEveryRecord));

  TStrCollection items(5, 5);
  items.Add("Reef");
  items.Add("Wreck");
  TEveryRecord rec{};
  rec.Units = 0;
  // The record carries a reference to the items and the selected index, so items must stay alive
  // while the dialog uses them.
  rec.List = {NewListRef(&items), 0};
  // Type a name, Alt+I for imperial, Alt+S for a check box, then the list: Down; Enter = OK.
  display.PushText("Kai");
  display.PushKey(AltKeyOf('I'));
  display.PushKey(AltKeyOf('S'));
  // Only the first call acts; later calls return at once, so the click and Enter are queued a
  // single time.
  display.Feeder = [&](THeadlessDisplay& d) {
    static bool once = false;
    if (once) return;
    once = true;
    // The screen shows the dialog with its texts in code page 437 and the centred line.
    EXPECT_TRUE(d.Shows("Alles drin"));
    EXPECT_TRUE(d.Shows("Metrisch"));
    EXPECT_TRUE(d.Shows("centred"));
    EXPECT_TRUE(d.Shows("Alt-X Exit"));
    // The list's first row is 1 + 3 + 10 = 14, so row 15 holds "Wreck"; column 26 is one to the
    // right of the list's left edge at 25.
    d.Click(10 + 16, 1 + 3 + 11);  // the second list item: desktop row 1, dialog at (10, 3), list at (15, 10)
    // Enter reaches the OK button through its default flag, which ends the dialog with cmOK.
    d.PushKey(kbEnter);
  };
  EXPECT_EQ(app.ExecuteDialog(dialog.get(), &rec), cmOK);
  // The first byte is the length, so the characters begin at Name + 1 and no zero byte ends them.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.Name + 1), rec.Name[0]), "Kai");
  // Copies: the fields of a packed record are not aligned.
  uint16_t units = rec.Units, options = rec.Options;
  TListBoxRec list;
  std::memcpy(&list, &rec.List, sizeof list);
  // Radio buttons store the index of the chosen one, so 1 is the second, imperial. Check boxes
  // store one bit for each box: the second alone is bit 1, value 2.
  EXPECT_EQ(units, 1);
  EXPECT_EQ(options, 2);
  EXPECT_EQ(ListOfRef(list.List), &items);
  EXPECT_EQ(list.Selection, 1);
  // A flag word among the items is no item: the hidden check box has one.
  auto* hidden = dynamic_cast<TCheckBoxes*>(dialog->FirstThat([](TView* v) {
    auto* c = dynamic_cast<TCheckBoxes*>(v);
    return c && !(c->Options & ofSelectable);
  }));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->Strings, std::vector<std::string>{"~B~eep"});
}

TEST(Mkres, ReportsErrorsWithLines) {
  // Each row is a layout, its texts and a piece of the expected message. The three escaped bytes
  // are the euro sign in UTF-8, which code page 437 lacks. The long text comes to 200 + 1 + 60 =
  // 261 characters, the 1 being the line break that joins its lines.
  struct {
    const char* Layout;
    std::string Texts;
    const char* Expected;
  } cases[] = {
      {"strings S { 10 @missing }", "", "no text \"missing\""},
      {"dialog D 0 0 10 { }", "", "needs x1 y1 x2 y2"},
      {"gadget G", "", "unknown kind"},
      {"strings S { 10 \"\xE2\x82\xAC\" }", "", "text"},
      {"dialog D 0 0 30 10 \"t\" {\n label 1 1 9 2 \"x\" link=nothing\n}", "", "line 2"},
      {"strings S { 10 @a }", "a = one\na = two\n", "given twice"},
      {"strings S { 10 @a }", "| alone\n", "continues no text"},
      {"strings S { 10 @a }", std::string("a = ") + std::string(200, 'x') + "\n| " + std::string(60, 'y') + "\n", "longer than 255"},
      // A text given and never asked for would be left out of the file without a word.
      {"strings S { 10 @a }", "a = one\ns471 = two\n", "\"s471\" is given but the layout does not use it"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileResources(c.Layout, c.Texts, bytes, errors)) << c.Layout;
    ASSERT_FALSE(errors.empty()) << c.Layout;
    // Only the first error counts, so its place in the list is part of the check. In the row with
    // "| alone" the key @a has no text either, yet the stray continuation must be what is told
    // first.
    EXPECT_NE(errors[0].find(c.Expected), std::string::npos) << errors[0];
  }
}

TEST(Mkres, HelpTextsJoinTheirLinesAndTextsAndMayBeLong) {
  std::string long_line(200, 'k');
  std::string texts = "main = Main window\n| ~F1~  this help\n|   indented\n"
                      "dialog = In a dialog\nlong = " + long_line + "\n| " + long_line + "\n";
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  ASSERT_TRUE(CompileResources("helptexts Help { 0 @main; 1010 @main @dialog; 7 @long }", texts, bytes, errors))
      << (errors.empty() ? "" : errors[0]);
  auto read = TResourceFile::Read(std::make_unique<TMemoryStream>(bytes));
  ASSERT_TRUE(read) << read.Error();
  std::unique_ptr<THelpTexts> help = read.Value()->GetAs<THelpTexts>("Help");
  ASSERT_TRUE(help);
  // Just one blank after "|" is dropped: the third line has three there, so two stay as its
  // indent.
  EXPECT_EQ(help->Get(0), "Main window\n~F1~  this help\n  indented");
  EXPECT_EQ(help->Get(1010), help->Get(0) + "\nIn a dialog");
  // 200 + 1 line break + 200 characters: the limit of 255 for counted strings does not hold for
  // help texts.
  EXPECT_EQ(help->Get(7).size(), 401u);
}
