// The graphics library's 16 colours: palette indices, named as the default palette shows them.
// The programs' colour sets may show an index in another colour; the name stays the index's.
#pragma once

constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGray = 7;
constexpr int DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13;
constexpr int Yellow = 14, White = 15;
