// The graphics screen as a picture in a terminal's text area: where it stands and how large it
// is, and its pixels at that size.
//
// The picture takes a whole multiple of the screen's size where that fits the text area, else it
// is made smaller to fit (keeping its proportions); it is centred on whole cells, since a terminal
// draws a picture from the top-left corner of a cell. A picture pixel shows the screen pixel under
// it; where the picture is smaller and one picture pixel covers several screen pixels, it shows the
// one of their colours that is rarest around them, so that one-pixel lines and letters survive.
#pragma once

#include <cstdint>
#include <vector>

class TFramebuffer;

// A terminal's text area: its size in cells and the size of a cell in pixels.
struct TTermCells {
  int Columns = 80, Rows = 25;
  int CellWidth = 10, CellHeight = 20;
  bool operator==(const TTermCells&) const = default;
};

// A rectangle of picture pixels.
struct TPixelRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const TPixelRect&) const = default;
};

struct TPicturePlace {
  int SourceWidth = 640, SourceHeight = 480;  // the screen's pixels
  int Width = 640, Height = 480;              // the picture's pixels
  int Column = 0, Row = 0;                    // the cell of its top-left corner, from 0
  int CellWidth = 10, CellHeight = 20;
  bool operator==(const TPicturePlace&) const = default;
};

// The place of a sourceWidth x sourceHeight screen in the text area. rows names how many of the
// area's rows it may use; maxWidth and maxHeight (0: none) the largest picture the terminal takes.
TPicturePlace PlacePicture(const TTermCells& cells, int rows, int sourceWidth, int sourceHeight, int maxWidth = 0,
                           int maxHeight = 0);

// The picture's palette indices inside rect, row by row (rect lies inside the picture).
std::vector<uint8_t> PicturePixels(const TFramebuffer& screen, const TPicturePlace& place, TPixelRect rect);

// The screen pixel that a picture pixel shows; positions outside the picture go to its edge.
void PictureToScreen(const TPicturePlace& place, int x, int y, int& screenX, int& screenY);

// The picture pixels whose colour may depend on screen column sx: first and last (one axis; the
// same rule serves rows with the heights).
void PictureSpan(int source, int picture, int sx, int& first, int& last);
