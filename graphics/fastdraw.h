// The kit's fast operations, writing the framebuffer directly one display byte (8 pixels, bit 7
// leftmost) at a time with a bit mask, as the Graphics Controller's set/reset writes do.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/pc/framebuffer.h"

// Pixels x1..x2 (either order) of row y in colour; clipped to the screen.
void FastHLine(TFramebuffer& fb, int x1, int x2, int y, uint8_t colour);
// Pixels y1..y2 of column x; nothing when y2 < y1.
void FastVLine(TFramebuffer& fb, int x, int y1, int y2, uint8_t colour);
// One row of an 8-pixel text cell at (x, y): set bits of bits (bit 7 leftmost) in foreground,
// the others in background; pixels outside the cell are untouched.
void FastCellRow(TFramebuffer& fb, int x, int y, uint8_t bits, uint8_t foreground, uint8_t background);

// Sees every display byte write (offset, bit mask); tests watch the byte pattern with it.
void SetDisplayWriteObserver(std::function<void(int offset, uint8_t mask)> observer);
