/*
 * Turns the framebuffer into the escape sequences that draw it as a picture in a terminal, by the
 * sixel or the kitty protocol. Present places the picture, compares the frame with a copy of the
 * last one and has Draw encode either the whole picture or the rectangles that changed. The
 * methods only return text; the kept placement, palette, frame and pieces describe what the
 * terminal shows once that text is written, so the caller must write it all and in order. Resize
 * and Leave drop that state, and the next Present then draws everything again.
 */
#include "platform/pc/inline_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/framebuffer.h"
#include "platform/pc/kitty_graphics.h"
#include "platform/pc/sixel.h"
#include "platform/pc/snapshot.h"

namespace {

// Beyond this many rectangles one rectangle around them all costs less to describe.
constexpr size_t MostRects = 24;
// The kitty pieces kept over the whole picture before it is sent whole again.
constexpr size_t MostPieces = 48;

// Takes a cell counted from 0, while the terminal counts from 1 and wants the row first: column 5,
// row 0 gives "1;6".
std::string CursorTo(int column, int row) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

TInlineScreen::TInlineScreen(TInlineTerminal terminal, TTermCells cells) : Term(terminal), Cells(cells) {}

std::string TInlineScreen::Present(const TFramebuffer& screen) {
  std::string out;
  Sent.clear();
  if (!Entered) {
    // Cursor and character attributes saved for the text screen, the screen cleared for the
    // picture, the cursor hidden; the mouse reported in pixels where the terminal can.
    out += "\0337\033[0m\033[?25l\033[H\033[2J";
    if (Term.PixelMouse) out += "\033[?1016h";
    Entered = true;
    Whole = true;
  }
  // A sixel picture must end above the last row, or drawing it would scroll the screen.
  const int rows = Term.Protocol == TInlineProtocol::Sixel ? Cells.Rows - 1 : Cells.Rows;
  TPicturePlace place = PlacePicture(Cells, rows, TFramebuffer::Width, screen.Height(),
                                     Term.Protocol == TInlineProtocol::Sixel ? Term.MaxWidth : 0,
                                     Term.Protocol == TInlineProtocol::Sixel ? Term.MaxHeight : 0);
  std::array<uint32_t, 16> palette;
  for (int i = 0; i < 16; ++i) palette[i] = screen.ShownRgb(static_cast<uint8_t>(i));
  const bool kitty = Term.Protocol == TInlineProtocol::Kitty;
  if (place != Where && ImageShown) {
    // Moved or scaled: the old picture goes first.
    out += kitty ? KittyDeleteAll : "\033[H\033[2J";
    ImageShown = false;
    Pieces.clear();
  }
  // The comparison of frames sees only colour indices, so a new palette would go unnoticed there,
  // and a new height would not match the kept copy. Tested before the old values are overwritten
  // below.
  if (place != Where || palette != Palette || screen.Height() != ScreenHeight) Whole = true;
  Where = place;
  Palette = palette;
  if (!Whole) {
    Sent = ChangedRects(screen);
    // Counts the pieces before covered ones are dropped: 40 kept and 8 new make 48 and still go
    // out singly, 9 new make 49 and the whole picture is sent.
    if (kitty && Pieces.size() + Sent.size() > MostPieces) Whole = true;
  }
  if (Whole) Sent = {{0, 0, place.Width, place.Height}};
  for (const TPixelRect& rect : Sent) out += Draw(screen, rect, Whole);
  // Set only after the drawing, because Draw reads it to learn whether an older picture must be
  // deleted.
  ImageShown = true;
  Whole = false;
  ScreenHeight = screen.Height();
  Screen.assign(screen.Row(0), screen.Row(0) + static_cast<size_t>(TFramebuffer::Width) * screen.Height());
  return out;
}

// Marks the cells touched by changed screen pixels, then gathers them into rectangles of picture
// pixels. It works in whole cells because the cursor can only start a picture at a cell. The kept
// frame must have the same height, place and palette as the new one; Present sends the whole
// picture otherwise.
std::vector<TPixelRect> TInlineScreen::ChangedRects(const TFramebuffer& screen) const {
  const int width = TFramebuffer::Width, height = ScreenHeight;
  const int cw = Where.CellWidth, ch = Where.CellHeight;
  // Rounded up, so a partly filled last cell counts: 533 pixels in cells of 10 make 54 columns.
  const int columns = (Where.Width + cw - 1) / cw, rows = (Where.Height + ch - 1) / ch;
  std::vector<uint8_t> dirty(static_cast<size_t>(columns) * rows, 0);
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* now = screen.Row(y);
    const uint8_t* before = &Screen[static_cast<size_t>(y) * width];
    if (std::memcmp(now, before, width) == 0) continue;
    int firstRow, lastRow;
    // Screen row 102 of 480 shown in 312 picture rows can affect picture rows 64 to 68; with cells
    // 13 high that marks cell rows 4 and 5.
    PictureSpan(height, Where.Height, y, firstRow, lastRow);
    for (int x = 0; x < width;) {
      if (now[x] == before[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < width && now[end + 1] != before[end + 1]) ++end;
      int firstColumn, lastColumn, ignored;
      // Spans move right with the screen column, so the first pixel of a run gives the left end
      // and the last pixel the right end.
      PictureSpan(width, Where.Width, x, firstColumn, ignored);
      PictureSpan(width, Where.Width, end, ignored, lastColumn);
      for (int r = firstRow / ch; r <= lastRow / ch; ++r)
        for (int c = firstColumn / cw; c <= lastColumn / cw; ++c) dirty[static_cast<size_t>(r) * columns + c] = 1;
      any = true;
      x = end + 1;
    }
  }
  std::vector<TPixelRect> cells;  // in cells: X, Y, Width, Height
  if (!any) return cells;
  // Runs of changed cells in each row, joined with the run of the same columns just above.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns;) {
      if (!dirty[static_cast<size_t>(r) * columns + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end + 1 < columns && dirty[static_cast<size_t>(r) * columns + end + 1]) ++end;
      // Columns 3 to 5 changed in rows 2 and 3 become one rectangle two cells high. A run of
      // another width starts its own rectangle, so rectangles never overlap.
      auto above = std::find_if(cells.begin(), cells.end(), [&](const TPixelRect& k) {
        return k.X == c && k.Width == end - c + 1 && k.Y + k.Height == r;
      });
      if (above != cells.end())
        ++above->Height;
      else
        cells.push_back({c, r, end - c + 1, 1});
      c = end + 1;
    }
  if (cells.size() > MostRects) {
    TPixelRect all = cells.front();
    int right = 0, bottom = 0;
    for (const TPixelRect& k : cells) {
      all.X = std::min(all.X, k.X);
      all.Y = std::min(all.Y, k.Y);
      right = std::max(right, k.X + k.Width);
      bottom = std::max(bottom, k.Y + k.Height);
    }
    // The width and height need the final left and top edges, so they wait for the end of the
    // loop.
    all.Width = right - all.X;
    all.Height = bottom - all.Y;
    cells = {all};
  }
  std::vector<TPixelRect> rects;
  for (const TPixelRect& k : cells) {
    TPixelRect p{k.X * cw, k.Y * ch, k.Width * cw, k.Height * ch};
    // The last cell may reach past the picture: column 53 of a picture 533 wide starts at 530 and
    // keeps 3 pixels. PicturePixels needs a rectangle inside the picture.
    p.Width = std::min(p.Width, Where.Width - p.X);
    p.Height = std::min(p.Height, Where.Height - p.Y);
    rects.push_back(p);
  }
  return rects;
}

// Returns the text for one rectangle, whose corner lies on a cell boundary. Sixel pictures leave
// nothing to track, while kitty pieces are recorded with their ids so that they can be deleted
// later.
std::string TInlineScreen::Draw(const TFramebuffer& screen, TPixelRect rect, bool whole) {
  std::vector<uint8_t> pixels = PicturePixels(screen, Where, rect);
  if (Term.Protocol == TInlineProtocol::Sixel)
    return CursorTo(Where.Column + rect.X / Where.CellWidth, Where.Row + rect.Y / Where.CellHeight) +
           EncodeSixel(pixels, rect.Width, rect.Height, Palette);
  TResult<std::vector<uint8_t>> png = EncodeIndexedPng(pixels, rect.Width, rect.Height, Palette);
  if (!png) return "";
  std::string out;
  if (whole) {
    if (ImageShown) out += KittyDeleteAll;
    Pieces.clear();
    PiecesDrawn = 0;
    return out + CursorTo(Where.Column, Where.Row) + KittyShowPng(png.Value(), KittyPictureId, 0);
  }
  // The pieces that this one covers are of no more use.
  std::erase_if(Pieces, [&](const TPiece& p) {
    // Only a piece wholly inside the new rectangle goes; one that sticks out still shows part of
    // the frame.
    const bool covered = p.Rect.X >= rect.X && p.Rect.Y >= rect.Y && p.Rect.X + p.Rect.Width <= rect.X + rect.Width &&
                         p.Rect.Y + p.Rect.Height <= rect.Y + rect.Height;
    if (covered) out += KittyDelete(p.Id);
    return covered;
  });
  // Raised before use, so a piece never takes the id of the whole picture. Dropped pieces do not
  // lower it, so ids stay distinct until the next whole picture.
  ++PiecesDrawn;
  const uint32_t id = KittyPictureId + static_cast<uint32_t>(PiecesDrawn);
  Pieces.push_back({rect, id});
  return out + CursorTo(Where.Column + rect.X / Where.CellWidth, Where.Row + rect.Y / Where.CellHeight) +
         KittyShowPng(png.Value(), id, PiecesDrawn);
}

// Returns nothing when the size is the same or no picture screen is active; a new size is kept for
// the next Present either way. Otherwise the screen is left blank, and the caller has to present
// again.
std::string TInlineScreen::Resize(TTermCells cells) {
  if (cells == Cells) return "";
  Cells = cells;
  if (!Entered) return "";
  std::string out = ImageShown && Term.Protocol == TInlineProtocol::Kitty ? KittyDeleteAll : "";
  ImageShown = false;
  Pieces.clear();
  Whole = true;
  return out + "\033[H\033[2J";
}

// Undoes what the first Present set up; without one, or when called twice, it returns nothing.
std::string TInlineScreen::Leave() {
  if (!Entered) return "";
  std::string out;
  if (ImageShown && Term.Protocol == TInlineProtocol::Kitty) out += KittyDeleteAll;
  Pieces.clear();
  if (Term.PixelMouse) out += "\033[?1016l";
  // The saved cursor is restored last, since clearing moves the cursor to the corner.
  out += "\033[H\033[2J\0338";
  Entered = false;
  ImageShown = false;
  Whole = true;
  Where = TPicturePlace{};
  return out;
}

// Takes pixels or cells, depending on what the terminal reports, and relies on the placement of
// the last Present.
void TInlineScreen::MouseToScreen(int x, int y, int& screenX, int& screenY) const {
  if (!Term.PixelMouse) {
    // A cell stands for its middle pixel.
    x = x * Where.CellWidth + Where.CellWidth / 2;
    y = y * Where.CellHeight + Where.CellHeight / 2;
  }
  // With cells of 10 x 20 and a doubled picture at column 1, row 0, cell (6, 3) becomes pixel (65,
  // 70), then (55, 70) inside the picture and screen pixel (27, 35). Positions in the margin go to
  // the nearest edge.
  PictureToScreen(Where, x - Where.Column * Where.CellWidth, y - Where.Row * Where.CellHeight, screenX, screenY);
}
