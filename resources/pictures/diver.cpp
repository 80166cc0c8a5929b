// The diver of the splash, swimming to the right with a flutter kick; eight frames of one kick.
#include <cmath>

#include "platform/bgi/graph.h"
#include "resources/pictures/scene.h"

namespace {

void ThickLine(TGraphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetColor(colour);
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  g.Line(x1, y1, x2, y2);
  g.SetLineStyle(SolidLn, 0, NormWidth);
}

// A fin: a small fan at the end of a leg, pointing away from the hip.
void Fin(TGraphics& g, int x, int y, double angle) {
  g.SetColor(Yellow);
  for (int s = -3; s <= 3; ++s) {
    double a = angle + s * 0.12;
    g.Line(x, y, x - static_cast<int>(std::lround(11 * std::cos(a))),
         y + static_cast<int>(std::lround(11 * std::sin(a))));
  }
}

void DrawFrame(TGraphics& g, int frame) {
  g.SetFillStyle(SolidFill, Blue);
  g.Bar(0, 0, 79, 54);
  // The diver keeps clear of the frame's left, top and bottom edges: the splash moves it one pixel
  // right and up to two pixels down between frames, and what the old frame left there stays.
  g.SetViewPort(6, 0, 79, 54, true);
  double kick = std::sin(frame * M_PI / 3.5);  // one kick over the frames 1..8 and back
  // Legs from the hip, one up while the other is down.
  int hipX = 30, hipY = 29;
  for (int side : {1, -1}) {
    int kneeX = 20, kneeY = hipY + static_cast<int>(std::lround(side * kick * 3));
    int footX = 9, footY = hipY + static_cast<int>(std::lround(side * kick * 8));
    ThickLine(g, hipX, hipY, kneeX, kneeY, 8);
    ThickLine(g, kneeX, kneeY, footX, footY, 8);
    Fin(g, footX, footY, std::atan2(footY - kneeY, kneeX - footX) * -1.0);
  }
  // Body with the tank on its back, the head with hood and mask, an arm reaching forward.
  FillEllipse(g, 44, 28, 15, 6, DarkGray);
  g.SetFillStyle(SolidFill, LightGray);
  g.Bar(33, 18, 53, 22);
  g.PutPixel(55, 19, DarkGray);
  g.PutPixel(55, 20, DarkGray);
  FillEllipse(g, 62, 25, 5, 5, DarkGray);
  g.SetFillStyle(SolidFill, LightCyan);
  g.Bar(64, 23, 67, 26);
  g.PutPixel(65, 24, White);
  ThickLine(g, 55, 31, 70, 36, 8);
  FillEllipse(g, 71, 36, 2, 2, Brown);
  // A bubble trail rising from the regulator, moving up with the frames.
  g.SetColor(White);
  for (int b = 0; b < 3; ++b) {
    int y = 20 - ((frame * 3 + b * 7) % 15);
    g.Circle(66 + b % 2 * 3, y, 1 + b % 2);
  }
}

}  // namespace

std::vector<uint8_t> DrawDiverFrames(TGraphics& g) {
  std::vector<uint8_t> file;
  for (int frame = 1; frame <= 8; ++frame) {
    DrawFrame(g, frame);
    std::vector<uint8_t> image;
    g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
    g.GetImage(0, 0, 79, 54, image);
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}
