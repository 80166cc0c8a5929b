// A window for reading a text as plain lines. It fills the room it is given and has no frame,
// scroll bar or shadow, so that no box character stands on a row beside the words for a screen
// reader to read out; its title is its first row. The terminal's cursor stands at the start of
// the line being read, where screen readers that follow the cursor read it. A line longer than
// the window is broken at a blank, its rest indented by two columns.
//
// Up and Down move the reading line, PgUp and PgDn by a window's height, Home and End (Ctrl-PgUp
// and Ctrl-PgDn too) to the first and the last line; a click reads the line clicked. Esc, Enter
// and cmCancel close the window (in a modal run: EndModal(cmCancel)); Ctrl-C, Ctrl-Ins and cmCopy
// hand the whole text (the lines as given) to Copy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tv/window.h"

class TPlainTextView : public TView {
 public:
  TPlainTextView(const TRect& bounds, std::string title, const std::vector<std::string>& lines);

  // The rows below the title: the lines broken to the width.
  const std::vector<std::string>& Rows() const { return Shown; }
  // The row being read, and the first row shown.
  int Reading() const { return Line; }
  int Top() const { return First; }
  void ReadRow(int row);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

 private:
  std::string Title;
  std::vector<std::string> Shown;
  int Line = 0, First = 0;
};

class TPlainTextWindow : public TWindow {
 public:
  TPlainTextWindow(const TRect& bounds, const std::string& title, std::vector<std::string> lines);

  TPlainTextView* Text = nullptr;
  std::function<void(const std::vector<std::string>& lines)> Copy;

  void HandleEvent(TEvent& event) override;

 private:
  std::vector<std::string> Lines;
};

// Breaks a line into rows of at most width columns at blanks (a word longer than a row is cut);
// the rows after the first are indented by two columns.
std::vector<std::string> BreakLine(const std::string& line, int width);
