// The cursor marker of the profile graph: a small picture of single pixels whose hot spot sits on
// the curve; the pixels under it are saved and put back when it moves.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bgi/graph.h"

class TCursorMarker {
 public:
  static constexpr int Points = 100;
  // Columns run from x = -16 to 8, rows from y = -4 to 4 around the hot spot.
  static constexpr int Left = -16, Top = -4, Columns = 25, Rows = 9;

  // Forgets the place: saved pixels become colour 0, the previous place (20, 450).
  void Reset();
  // Puts back the pixels saved at the previous place (once; again only after the next DrawAt).
  void Restore(TGraphics& graphics);
  // Restores, then saves the pixels under (x, y) and draws there.
  void DrawAt(TGraphics& graphics, int x, int y);

  int PlaceX = 20, PlaceY = 450;
  std::array<uint8_t, Points> Saved{};
  bool Pending = true;  // the saved pixels have not been put back yet
};
