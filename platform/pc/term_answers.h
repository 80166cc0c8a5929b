// The terminal's answers to the questions the program asks it at start, picked out of what is
// read from it: whether it speaks the kitty graphics protocol (an answer to the kitty query),
// draws sixel pictures (attribute 4 of its primary device attributes), reports the mouse in
// pixels (mode 1016 known to DECRQM), the size of its cells and text area in pixels (CSI 16 t,
// CSI 14 t) and the largest sixel picture it takes (XTSMGRAPHICS).
//
// The device attributes come last to every round of questions, since every terminal answers
// them: once they are in, the round's other answers are in or will never come. Whatever else is
// read meanwhile was typed and is handed on as it came; answers that arrive broken are dropped.
#pragma once

#include <string>

struct TTermAnswers {
  int DeviceAttributes = 0;  // how many primary device attributes answers came
  bool Sixel = false;
  bool Kitty = false;
  bool PixelMouse = false;
  int CellWidth = 0, CellHeight = 0;
  int AreaWidth = 0, AreaHeight = 0;
  int SixelMaxWidth = 0, SixelMaxHeight = 0;
};

class TTermAnswerReader {
 public:
  // Takes bytes read from the terminal; returns those that are no answer.
  std::string Feed(const std::string& bytes);
  // No more bytes will be asked for: what waits for the rest of a sequence is returned as typed.
  std::string Finish();
  const TTermAnswers& Answers() const { return Found; }

 private:
  std::string Pending;
  TTermAnswers Found;

  // Looks at the sequence at the start of Pending: its length, 0 when it is not complete yet.
  // answer tells whether it was an answer (and is dropped).
  size_t Sequence(bool& answer);
  void Csi(const std::string& params, char final);
  void Apc(const std::string& body);
};
