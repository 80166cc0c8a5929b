// How the terminal display shows graphics screens, decided once when it starts: inside the
// terminal as sixel or kitty pictures, in a window that stands in while graphics last, or not at
// all. NEREOLOG_GRAPHICS=sixel|kitty|window|none says it; otherwise the terminal is asked
// (AskTerminal) and the kitty protocol wins over sixel, a picture in the terminal over a window,
// and a window, where a window system is, over none.
#pragma once

#include <string>

#include "platform/pc/inline_screen.h"
#include "platform/pc/term_answers.h"

enum class TGraphicsChoice : uint8_t { Sixel, Kitty, Window, None };

struct TGraphicsDecision {
  TGraphicsChoice Choice = TGraphicsChoice::None;
  bool Chosen = false;       // by NEREOLOG_GRAPHICS, not by asking
  bool Asked = false;        // the terminal was asked (and Answers holds what it said)
  TTermAnswers Answers;
  std::string Problem;       // a NEREOLOG_GRAPHICS that names nothing known, for the user
};

// "sixel", "kitty", "window" or "none".
const char* GraphicsChoiceName(TGraphicsChoice choice);
// NEREOLOG_GRAPHICS's value as a choice; false when it names none.
bool ParseGraphicsChoice(const std::string& text, TGraphicsChoice& choice);

// The choice from the variable's value (nullptr or "" when unset), before the terminal is asked:
// true when the terminal is to be asked (for the protocol, or for its cells and mouse).
bool GraphicsNeedAsking(const char* variable, TGraphicsDecision& decision);
// The choice once the terminal answered (or did not).
void DecideGraphics(TGraphicsDecision& decision, const TTermAnswers& answers, bool windowSystem);

// What the terminal and its answers say for a picture in it: the protocol, the mouse, the largest
// sixel picture; and the text area, from the descriptor's own size (columns, rows and pixels, as
// TIOCGWINSZ has them; pixels 0 when it lacks them), else from the answers, else cells of 10 x 20.
TInlineTerminal InlineTerminalOf(const TGraphicsDecision& decision);
TTermCells CellsOf(int cellColumns, int cellRows, int pixelWidth, int pixelHeight, const TTermAnswers& answers);

// How long the terminal has for each round of answers.
constexpr int TerminalAnswerMs = 300;

// Asks the terminal on in/out (already in raw mode, without echo) the questions of one or two
// rounds (the second, the largest sixel picture, only for a terminal that draws sixel and not
// kitty pictures), each round ended by its device attributes or after timeoutMs. What was typed
// meanwhile is added to typed. (platform/host)
TTermAnswers AskTerminal(int in, int out, int timeoutMs, std::string& typed);

// AskTerminal on standard input and output with line editing and echo off for the time of the
// questions; the terminal's modes are put back after. Where standard output is no terminal, or
// the modes cannot be read or set, nothing is asked and the answers are empty. (platform/host)
TTermAnswers AskTerminalQuietly(std::string& typed);

// The graphics that the program would choose on its standard input and output now, for its help:
// "sixel in this terminal", "a window", ... (platform/host; asks a terminal when there is one).
std::string DescribeGraphicsChoice();
