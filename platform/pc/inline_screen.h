// The graphics screen drawn inside the terminal, as sixel or kitty pictures: what to write to the
// terminal for each presented frame, when its size changes and when graphics end. The terminal
// keeps its text mode and its input meanwhile; only its screen shows the picture.
//
// The first frame sends the whole picture; later frames send only the cells whose picture pixels
// changed, as a few rectangles (each a sixel picture at its cell, or a kitty image placed there
// over the others), so that a cursor step costs a small part of a frame. A new palette, screen
// height or place sends the whole picture again, and so do kitty pieces past a few dozen (which
// the terminal would otherwise keep). The state is the terminal's: what it shows now.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/inline_picture.h"

class TFramebuffer;

enum class TInlineProtocol : uint8_t { Sixel, Kitty };

// What the terminal said about itself when it was asked.
struct TInlineTerminal {
  TInlineProtocol Protocol = TInlineProtocol::Sixel;
  bool PixelMouse = false;           // it reports the mouse in pixels (mode 1016)
  int MaxWidth = 0, MaxHeight = 0;   // the largest sixel picture it takes (0: not said)
};

class TInlineScreen {
 public:
  TInlineScreen(TInlineTerminal terminal, TTermCells cells);

  // The bytes that bring the terminal to show the screen: empty when nothing changed. The
  // first one also saves the cursor and clears the screen (and turns pixel mouse reports on).
  std::string Present(const TFramebuffer& screen);
  // The terminal's text area changed: clears it; the next Present sends the whole picture.
  std::string Resize(TTermCells cells);
  // The bytes that take the picture away and give back the cursor and modes of before; the
  // text screen is to be drawn again after them. Empty when nothing was shown.
  std::string Leave();

  // A mouse report's position (pixels of the text area with pixel reports, else a cell, from 0)
  // as a screen pixel.
  void MouseToScreen(int x, int y, int& screenX, int& screenY) const;

  bool Shown() const { return Entered; }
  const TPicturePlace& Place() const { return Where; }
  const TInlineTerminal& Terminal() const { return Term; }
  // The rectangles (picture pixels) the last Present sent.
  const std::vector<TPixelRect>& LastRects() const { return Sent; }

 private:
  TInlineTerminal Term;
  TTermCells Cells;
  TPicturePlace Where;
  bool Entered = false;
  bool ImageShown = false;        // a picture is on the screen at the place
  struct TPiece {
    TPixelRect Rect;
    uint32_t Id;
  };
  std::vector<TPiece> Pieces;     // kitty: the images over the whole picture, oldest first
  int PiecesDrawn = 0;            // since the whole picture: the height of the next one
  std::vector<uint8_t> Screen;    // the screen's pixels as the picture shows them
  std::array<uint32_t, 16> Palette{};
  int ScreenHeight = 0;
  bool Whole = true;              // the next Present sends the whole picture
  std::vector<TPixelRect> Sent;

  std::vector<TPixelRect> ChangedRects(const TFramebuffer& screen) const;
  std::string Draw(const TFramebuffer& screen, TPixelRect rect, bool whole);
};
