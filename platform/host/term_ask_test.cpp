// The questions to the terminal at start, against scripted terminals on a pseudo-terminal: one
// that answers as kitty or xterm do, one that answers nothing, one that answers garbage.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/pc/term_graphics.h"

namespace {

// A terminal on the master side of a pseudo-terminal: after each question ending in the device
// attributes request, it writes what `answer` gives for the questions read so far.
class TScriptedTerminal {
 public:
  // The raw settings keep the pseudo-terminal from echoing the replies or holding them back until
  // a line ends. The thread starts last because Run uses Master at once.
  explicit TScriptedTerminal(std::function<std::string(const std::string& asked)> answer) : Answer(std::move(answer)) {
    struct termios raw {};
    cfmakeraw(&raw);
    openpty(&Master, &Slave, nullptr, &raw, nullptr);
    Thread = std::thread([this] { Run(); });
  }
  // The order matters: closing Slave hangs up the line, which ends the poll in Run, so the join
  // returns. Master is closed only when the thread no longer uses it.
  ~TScriptedTerminal() {
    close(Slave);
    Thread.join();
    close(Master);
  }
  int Slave = -1;
  // Grows over all rounds and is never cleared, so Answer sees the earlier questions along with
  // the newest.
  std::string Asked;

 private:
  int Master = -1;
  std::function<std::string(const std::string&)> Answer;
  std::thread Thread;

  void Run() {
    for (;;) {
      pollfd p{Master, POLLIN, 0};
      if (poll(&p, 1, 3000) <= 0 || !(p.revents & POLLIN)) return;
      char bytes[512];
      ssize_t n = read(Master, bytes, sizeof bytes);
      if (n <= 0) return;
      size_t before = Asked.size();
      Asked.append(bytes, static_cast<size_t>(n));
      // The request is three bytes long and may be split between two reads, so the search starts
      // two bytes before the new part. With 10 bytes read before, ESC [ at 8 and 9 and the c at 10
      // are found from 8. A request answered earlier is not found again, since a match needs at
      // least one new byte.
      if (Asked.find("\033[c", before >= 2 ? before - 2 : 0) == std::string::npos) continue;
      std::string reply = Answer(Asked);
      if (!reply.empty() && write(Master, reply.data(), reply.size()) < 0) return;
    }
  }
};

struct TAsked {
  TTermAnswers Answers;
  std::string Typed;
  double Seconds = 0;
};

TAsked Ask(TScriptedTerminal& terminal) {
  TAsked result;
  auto start = std::chrono::steady_clock::now();
  // One descriptor serves for both directions, as with a real terminal: the questions are written
  // to it and the replies read from it.
  result.Answers = AskTerminal(terminal.Slave, terminal.Slave, TerminalAnswerMs, result.Typed);
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

TEST(AskTerminal, KittyAnswersItsQueryAndNoSixelQuestionFollows) {
  TScriptedTerminal kitty([](const std::string&) {
    // The size reports give the height before the width: 6;18;9 means cells 18 high and 9 wide.
    // The device attributes come last because they end the wait in Collect.
    return "\033_Gi=31;OK\033\\\033[?1016;2$y\033[6;18;9t\033[4;396;639t\033[?62;c";
  });
  TAsked asked = Ask(kitty);
  EXPECT_TRUE(asked.Answers.Kitty);
  EXPECT_FALSE(asked.Answers.Sixel);
  EXPECT_TRUE(asked.Answers.PixelMouse);
  EXPECT_EQ(asked.Answers.CellWidth, 9);
  EXPECT_EQ(asked.Answers.CellHeight, 18);
  EXPECT_EQ(asked.Typed, "");
  // The sixel question ends in a capital S, so this check works only while no question of the
  // first round contains that letter.
  EXPECT_EQ(kitty.Asked.find("S"), std::string::npos) << "kitty logs the sixel question as an error";
}

TEST(AskTerminal, XtermInItsVt340ModeIsAskedForItsLargestSixelPicture) {
  // The second round is told from the first by the sixel question in the collected text. Both
  // replies end with device attributes, since AskTerminal waits for one report in each round;
  // hence the count of 2 below. The 4 in the list stands for sixel.
  TScriptedTerminal xterm([](const std::string& asked) -> std::string {
    if (asked.find("\033[?2;1;0S") != std::string::npos) return "\033[?2;0;600;520S\033[?63;1;2;4;6;9;15;22c";
    return "\033[?1016;2$y\033[?63;1;2;4;6;9;15;22c";
  });
  TAsked asked = Ask(xterm);
  EXPECT_FALSE(asked.Answers.Kitty);
  EXPECT_TRUE(asked.Answers.Sixel);
  EXPECT_EQ(asked.Answers.DeviceAttributes, 2);
  EXPECT_EQ(asked.Answers.SixelMaxWidth, 600);
  EXPECT_EQ(asked.Answers.SixelMaxHeight, 520);
  TGraphicsDecision decision;
  GraphicsNeedAsking(nullptr, decision);
  DecideGraphics(decision, asked.Answers, true);
  EXPECT_EQ(decision.Choice, TGraphicsChoice::Sixel);  // a picture in the terminal before a window
}

TEST(AskTerminal, ATerminalThatAnswersNothingIsGivenUpAfterTheTimeOut) {
  // An empty reply makes Run write nothing, so Collect waits until its time has run out.
  TScriptedTerminal silent([](const std::string&) { return ""; });
  TAsked asked = Ask(silent);
  EXPECT_EQ(asked.Answers.DeviceAttributes, 0);
  EXPECT_FALSE(asked.Answers.Kitty || asked.Answers.Sixel);
  EXPECT_LT(asked.Seconds, 5.0);
  for (bool windowSystem : {true, false}) {
    TGraphicsDecision decision;
    // An empty value counts as no choice, like the null pointer in the test above, so the window
    // system alone decides here.
    GraphicsNeedAsking("", decision);
    DecideGraphics(decision, asked.Answers, windowSystem);
    EXPECT_EQ(decision.Choice, windowSystem ? TGraphicsChoice::Window : TGraphicsChoice::None);
  }
}

// Garbage is no answer: nothing is believed and the wait ends as with silence; the device
// attributes found among it still end the round, and what was typed meanwhile is kept.
TEST(AskTerminal, GarbageIsNoAnswerAndTypedKeysAreKept) {
  // A kitty reply that is not OK, a sequence broken by a control byte, a graphics sequence with no
  // end, and a cell size of zero, followed by a typed q and an arrow key.
  TScriptedTerminal garbage([](const std::string&) {
    return std::string("\033_Gi=31;ENOTSUPPORTED\033\\\033[?4\x01x\033_G\xFF\033[6;0;0t" "q\033[A");
  });
  TAsked asked = Ask(garbage);
  EXPECT_FALSE(asked.Answers.Kitty);
  EXPECT_FALSE(asked.Answers.Sixel);
  EXPECT_EQ(asked.Answers.CellWidth, 0);
  // The reply contains no device attributes report, so the round ends by its time-out.
  EXPECT_EQ(asked.Answers.DeviceAttributes, 0);
  EXPECT_LT(asked.Seconds, 5.0);
  EXPECT_NE(asked.Typed.find("x"), std::string::npos);
}

TEST(TermGraphics, TheVariableChoosesAndANameItDoesNotKnowIsTold) {
  // Asks and Chosen are separate: sixel and kitty are fixed choices and still need the terminal's
  // answers, while window and none need no question. Choice is compared only where Chosen is true.
  struct {
    const char* Value;
    bool Asks;
    bool Chosen;
    TGraphicsChoice Choice;
  } cases[] = {
      {"sixel", true, true, TGraphicsChoice::Sixel},   {"kitty", true, true, TGraphicsChoice::Kitty},
      {"window", false, true, TGraphicsChoice::Window}, {"none", false, true, TGraphicsChoice::None},
      {"", true, false, TGraphicsChoice::None},        {"SIXEL", true, false, TGraphicsChoice::None},
  };
  for (const auto& c : cases) {
    TGraphicsDecision decision;
    EXPECT_EQ(GraphicsNeedAsking(c.Value, decision), c.Asks) << c.Value;
    EXPECT_EQ(decision.Chosen, c.Chosen) << c.Value;
    if (c.Chosen) {
      EXPECT_EQ(decision.Choice, c.Choice) << c.Value;
    }
    // Names are matched with their case, so SIXEL is unknown: it leaves a problem text and the
    // terminal is asked as if nothing had been chosen.
    EXPECT_EQ(decision.Problem.empty(), std::string(c.Value) != "SIXEL") << c.Value;
  }
  // A choice holds whatever the terminal says.
  TGraphicsDecision decision;
  GraphicsNeedAsking("sixel", decision);
  TTermAnswers kitty;
  kitty.Kitty = true;
  DecideGraphics(decision, kitty, false);
  EXPECT_EQ(decision.Choice, TGraphicsChoice::Sixel);
}

TEST(TermGraphics, CellsComeFromTheTerminalsSizeElseItsAnswersElseADefault) {
  TTermAnswers answers;
  // The division rounds down, which drops the border: 604 / 100 gives 6 and 524 / 40 gives 13.
  TTermCells fromSize = CellsOf(100, 40, 604, 524, answers);  // xterm counts its border in
  EXPECT_EQ(fromSize, (TTermCells{100, 40, 6, 13}));
  answers.CellWidth = 9;
  answers.CellHeight = 18;
  EXPECT_EQ(CellsOf(71, 22, 0, 0, answers), (TTermCells{71, 22, 9, 18}));
  TTermAnswers area;
  area.AreaWidth = 800;
  area.AreaHeight = 500;
  // Without a cell size the area is divided by the cells: 800 / 80 is 10 and 500 / 25 is 20.
  EXPECT_EQ(CellsOf(80, 25, 0, 0, area), (TTermCells{80, 25, 10, 20}));
  EXPECT_EQ(CellsOf(0, 0, 0, 0, TTermAnswers{}), (TTermCells{80, 25, 10, 20}));
}

}  // namespace
