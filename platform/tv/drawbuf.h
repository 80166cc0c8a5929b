// A line of cells that a view fills before writing it to the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/screen.h"

constexpr int MaxViewWidth = 132;

class TDrawBuffer {
 public:
  TScreenCell Data[MaxViewWidth];

  void MoveChar(int indent, char c, uint8_t attr, int count);
  // Characters of a string (attr 0 keeps the attributes already there).
  void MoveStr(int indent, const std::string& s, uint8_t attr, int maxCount = MaxViewWidth);
  // A string where "~" toggles between the low and the high byte of attrs (hot keys).
  void MoveCStr(int indent, const std::string& s, uint16_t attrs);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char c);
};

// Length of a string without its "~" characters.
int CStrLen(const std::string& s);
// The lines of a text, split at each '\n' (a text without one is one line).
std::vector<std::string> SplitLines(const std::string& text);
// The hot key of a "~X~" string (upper case), or 0.
char HotKey(const std::string& s);
// A string without its "~" characters.
std::string StripTilde(const std::string& s);
