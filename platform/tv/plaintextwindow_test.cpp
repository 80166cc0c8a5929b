#include "platform/tv/plaintextwindow.h"

#include <gtest/gtest.h>

#include "platform/pc/keys.h"
#include "platform/tv/testing.h"

namespace {

TEST(PlainText, LongLinesBreakAtBlanksAndGoOnIndented) {
  struct TCase {
    std::string line;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 20, {""}},
      {"Descent to 18.0 m.", 20, {"Descent to 18.0 m."}},
      {"Bottom phase from 2:20 to 14:40 min", 20, {"Bottom phase from", "  2:20 to 14:40 min"}},
      {"one two three four five six", 10, {"one two", "  three", "  four", "  five six"}},
      {"Unbreakable-word-of-twenty-two", 10, {"Unbreakabl", "  e-word-o", "  f-twenty", "  -two"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(BreakLine(c.line, c.width), c.rows) << c.line;
}

// The window fills its room with the title and the text's rows, no box character among them; the
// terminal's cursor stands at the start of the row being read, which the keys move and the rows
// follow; Ctrl-C hands over the whole text and Esc closes.
TEST_F(TvTest, APlainTextWindowIsReadRowByRowWithTheCursor) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("Line " + std::to_string(i));
  lines[3] = std::string(100, 'x');  // two rows
  TPlainTextWindow window(App->DeskTop->GetExtent(), "The profile in words", lines);
  std::vector<std::vector<std::string>> copies;
  window.Copy = [&](const std::vector<std::string>& text) { copies.push_back(text); };
  const int top = App->DeskTop->Origin.Y;  // the window's first row on the screen: its title
  const int height = window.Size.Y;

  struct TStep {
    uint16_t key;
    int reading;  // the row of the text being read afterwards
    int first;    // the row of the text on the window's first line below the title
  };
  const std::vector<TStep> steps = {{0, 0, 0},           {kbDown, 1, 0},          {kbUp, 0, 0},
                                    {kbUp, 0, 0},        {kbEnd, 40, 40 - (height - 2)}, {kbDown, 40, 40 - (height - 2)},
                                    {kbPgUp, 40 - (height - 2), 40 - (height - 2)}, {kbHome, 0, 0},
                                    {kbPgDn, height - 2, 0}};
  size_t next = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (next < steps.size()) {
      const TStep& s = steps[next];
      const TTextScreen& screen = TextScreen();
      EXPECT_EQ(window.Text->Reading(), s.reading) << "step " << next;
      EXPECT_EQ(window.Text->Top(), s.first) << "step " << next;
      EXPECT_TRUE(screen.CursorVisible);
      EXPECT_EQ(screen.CursorX, 1);
      EXPECT_EQ(screen.CursorY, top + 1 + s.reading - s.first) << "step " << next;
      EXPECT_EQ(d.Row(screen.CursorY).substr(1), window.Text->Rows()[s.reading] +
                                                      std::string(79 - window.Text->Rows()[s.reading].size(), ' '));
      if (++next < steps.size()) d.PushKey(steps[next].key);
      else d.PushKey(CtrlKeyOf('C'));
      return;
    }
    EXPECT_NE(d.Row(top).find("The profile in words"), std::string::npos);
    for (int y = top; y < top + height; ++y)
      for (int x = 0; x < 80; ++x) {
        uint8_t c = d.Cell(x, y).Char;
        EXPECT_FALSE(c >= 0xB3 && c <= 0xDA) << "a box character at " << x << "," << y << ": " << d.Row(y);
      }
    d.PushKey(kbEsc);
  };
  EXPECT_EQ(App->DeskTop->ExecView(&window), cmCancel);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0], lines);
  EXPECT_EQ(window.Text->Rows().size(), 41u);
}

}  // namespace
