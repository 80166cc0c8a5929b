/*
 * Draws the small marker picture and takes it away again without repainting the graph. Saving,
 * drawing and putting back all walk the picture in the same order, so the n-th saved byte belongs
 * to the n-th drawn point. DrawAt first restores the old place, then saves the new one, then
 * draws.
 */
#include "profile/ui/cursormarker.h"

#include <algorithm>

#include "platform/bgi/colors.h"

namespace {

// a = colour 10, c = colour 12, 4 = colour 4, . = not drawn; the 4s cross at the hot spot.
constexpr const char* Picture[TCursorMarker::Rows] = {
    ".....................aa..",
    "aaaaa........aaaaaaac..a.",
    "aaa..c......aaaaaaaaa.cc.",
    "......cccccccccc4cccccccc",
    "...........cccc444ccccccc",
    "........cccccccc4cccc.ca.",
    "....acccccc......cc......",
    "aaaa..............cc.....",
    "aaa.................ccc..",
};

int ColourOf(char c) { return c == 'a' ? LightGreen : c == 'c' ? LightRed : c == '4' ? Red : -1; }

// Calls f(x, y, colour) for each drawn point in picture order.
template <typename F>
void ForEachPoint(int x, int y, F f) {
  // Coordinates below 0 are moved to 0, so near the edge several points share a pixel: at x = 5,
  // columns 0 to 11 all land on x = 0.
  for (int r = 0; r < TCursorMarker::Rows; ++r)
    for (int c = 0; c < TCursorMarker::Columns; ++c)
      if (int colour = ColourOf(Picture[r][c]); colour >= 0)
        f(std::max(0, x + TCursorMarker::Left + c), std::max(0, y + TCursorMarker::Top + r), colour);
}

}  // namespace

void TCursorMarker::Reset() {
  Saved.fill(0);
  PlaceX = 20;
  PlaceY = 450;
  Pending = true;
}

void TCursorMarker::Restore(TGraphics& graphics) {
  if (!Pending) return;
  int i = 0;
  ForEachPoint(PlaceX, PlaceY, [&](int px, int py, int) { graphics.PutPixel(px, py, Saved[i++]); });
  Pending = false;
}

void TCursorMarker::DrawAt(TGraphics& graphics, int x, int y) {
  Restore(graphics);
  int i = 0;
  // The whole place is saved before drawing starts; otherwise points sharing a pixel would save
  // marker colours. The picture has exactly 100 drawn points, which is the size of Saved.
  ForEachPoint(x, y, [&](int px, int py, int) { Saved[i++] = static_cast<uint8_t>(graphics.GetPixel(px, py)); });
  ForEachPoint(x, y, [&](int px, int py, int colour) { graphics.PutPixel(px, py, colour); });
  PlaceX = x;
  PlaceY = y;
  Pending = true;
}
