// TPanel: a rectangle of the screen that draws itself with fast lines, bevels and bitmap text,
// through the graphics it was set up with; panel-relative coordinates are offsets from its
// top-left corner.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bgi/graph.h"

class TPanel {
 public:
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t Width = 0, Height = 0;
  int16_t Color = 0;
  int16_t TextColor = White;
  TGraphics* Graphics = nullptr;  // what the panel draws with; set by Init

  virtual ~TPanel() = default;

  void Init(TGraphics& graphics, int x1, int y1, int x2, int y2);
  void SetColor(int c);
  void SetTextColor(int c) { TextColor = static_cast<int16_t>(c); }
  void SetLineStyle(int style, uint16_t pattern, int thickness);
  void Erase();
  void Frame();
  void Bevel();
  void Fill();
  void FillInterior();
  void Draw();
  void HLine(int x1, int x2, int y);
  void VLine(int x, int y1, int y2);
  void Box(int x1, int y1, int x2, int y2);
  void Bar(int x1, int y1, int x2, int y2);
  void Grid(uint8_t nx, uint8_t ny);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y);
  void DrawChar(int x, int y, uint8_t ch);
  void Text(int x, int y, const std::string& s);
  void SmallChar(int x, int y, uint8_t ch);
  void SmallText(int x, int y, const std::string& s);
};
