/*
 * Combines the user's setting and the terminal's answers into one decision about graphics, then
 * derives from it what a picture in the terminal needs. GraphicsNeedAsking comes first, since it
 * resets the decision; when it returns true, the same decision goes to DecideGraphics with the
 * answers. A choice set by the variable survives that second step, which then just stores the
 * answers. CellsOf uses nothing but its arguments.
 */
#include "platform/pc/term_graphics.h"

const char* GraphicsChoiceName(TGraphicsChoice choice) {
  switch (choice) {
    case TGraphicsChoice::Sixel: return "sixel";
    case TGraphicsChoice::Kitty: return "kitty";
    case TGraphicsChoice::Window: return "window";
    case TGraphicsChoice::None: break;
  }
  return "none";
}

bool ParseGraphicsChoice(const std::string& text, TGraphicsChoice& choice) {
  // The match is exact, so "Sixel" with a capital names nothing, and on failure choice keeps its
  // old value.
  for (TGraphicsChoice c : {TGraphicsChoice::Sixel, TGraphicsChoice::Kitty, TGraphicsChoice::Window, TGraphicsChoice::None})
    if (text == GraphicsChoiceName(c)) {
      choice = c;
      return true;
    }
  return false;
}

bool GraphicsNeedAsking(const char* variable, TGraphicsDecision& decision) {
  decision = TGraphicsDecision{};
  if (!variable || !*variable) return true;
  // A failed parse leaves Choice at None and Chosen false, so DecideGraphics later picks by the
  // answers.
  if (!ParseGraphicsChoice(variable, decision.Choice)) {
    decision.Problem = std::string("NEREOLOG_GRAPHICS=\"") + variable +
                       "\" is none of sixel, kitty, window and none; the terminal is asked instead";
    return true;
  }
  decision.Chosen = true;
  // A picture in the terminal still needs the terminal's cells and mouse.
  return decision.Choice == TGraphicsChoice::Sixel || decision.Choice == TGraphicsChoice::Kitty;
}

void DecideGraphics(TGraphicsDecision& decision, const TTermAnswers& answers, bool windowSystem) {
  decision.Asked = true;
  decision.Answers = answers;
  if (decision.Chosen) return;
  if (answers.Kitty)
    decision.Choice = TGraphicsChoice::Kitty;
  else if (answers.Sixel)
    decision.Choice = TGraphicsChoice::Sixel;
  else
    decision.Choice = windowSystem ? TGraphicsChoice::Window : TGraphicsChoice::None;
}

TInlineTerminal InlineTerminalOf(const TGraphicsDecision& decision) {
  TInlineTerminal terminal;
  // Every choice but Kitty gives Sixel here, so the result has meaning only for those two choices.
  terminal.Protocol = decision.Choice == TGraphicsChoice::Kitty ? TInlineProtocol::Kitty : TInlineProtocol::Sixel;
  terminal.PixelMouse = decision.Answers.PixelMouse;
  terminal.MaxWidth = decision.Answers.SixelMaxWidth;
  terminal.MaxHeight = decision.Answers.SixelMaxHeight;
  return terminal;
}

TTermCells CellsOf(int cellColumns, int cellRows, int pixelWidth, int pixelHeight, const TTermAnswers& answers) {
  TTermCells cells;
  cells.Columns = cellColumns > 0 ? cellColumns : 80;
  cells.Rows = cellRows > 0 ? cellRows : 25;
  // At least one pixel per cell keeps the divisions from giving 0: 1280 x 800 pixels over 80 x 25
  // cells makes cells of 16 x 32.
  if (pixelWidth >= cells.Columns && pixelHeight >= cells.Rows) {
    cells.CellWidth = pixelWidth / cells.Columns;
    cells.CellHeight = pixelHeight / cells.Rows;
  } else if (answers.CellWidth > 0 && answers.CellHeight > 0) {
    cells.CellWidth = answers.CellWidth;
    cells.CellHeight = answers.CellHeight;
  } else if (answers.AreaWidth >= cells.Columns && answers.AreaHeight >= cells.Rows) {
    cells.CellWidth = answers.AreaWidth / cells.Columns;
    cells.CellHeight = answers.AreaHeight / cells.Rows;
  }
  return cells;
}
