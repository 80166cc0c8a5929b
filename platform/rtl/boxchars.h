// The box-drawing and shade characters of code page 437 that frames, lists, menus and printouts
// are drawn with.
#pragma once

#include <string>

// Single lines.
constexpr char BoxHorizontal = '\xC4', BoxVertical = '\xB3';
constexpr char BoxTopLeft = '\xDA', BoxTopRight = '\xBF', BoxBottomLeft = '\xC0', BoxBottomRight = '\xD9';
constexpr char BoxTeeRight = '\xC3', BoxTeeLeft = '\xB4';  // a vertical line with a branch to that side
constexpr char BoxTeeDown = '\xC2', BoxTeeUp = '\xC1';     // a horizontal line with a branch that way
constexpr char BoxCross = '\xC5';
// Double lines.
constexpr char DoubleHorizontal = '\xCD', DoubleVertical = '\xBA';
constexpr char DoubleTopLeft = '\xC9', DoubleTopRight = '\xBB', DoubleBottomLeft = '\xC8', DoubleBottomRight = '\xBC';
constexpr char DoubleTeeRight = '\xCC', DoubleTeeLeft = '\xB9', DoubleTeeDown = '\xCB', DoubleTeeUp = '\xCA';
// A double vertical line with a single branch to that side.
constexpr char DoubleSingleTeeRight = '\xC7', DoubleSingleTeeLeft = '\xB6';
// Shades and blocks.
constexpr char ShadeLight = '\xB0', ShadeMedium = '\xB1', FullBlock = '\xDB';

// A line of a box: its left end, width - 2 fill characters, its right end.
inline std::string BoxLine(char left, char fill, char right, int width) {
  return left + std::string(static_cast<size_t>(width > 2 ? width - 2 : 0), fill) + right;
}
