// Graphics start-up and the screen globals that all graphics code reads.
#pragma once

#include <cstdint>

#include "platform/bgi/graph.h"

extern int16_t GraphMode;  // 2 VGA 640 × 480, 1 EGA 640 × 350
extern int16_t MaxX;
extern int16_t MaxY;
extern int16_t MaxColor;

// Registers the linked driver and font (a refusal prints its message and ends the program with
// exit code 1), starts graphics in the EGA mode when egaMode is set, else in the VGA mode; a
// failed start prints "Graphics error: …" and the program goes on in text mode.
void GraphicsInit(bool egaMode, const TBgiDriver* driver = &EgaVgaDriver,
                  const TBgiFont* font = &TriplexFontData);
// Closes graphics; installed as an exit procedure by InstallGraphicsExitHook.
void GraphicsExitHook();
void InstallGraphicsExitHook();

// Graphics screens: entering switches into GraphMode, leaving restores the text mode. False when
// the display cannot show graphics.
bool EnterGraphicsScreen();
void LeaveGraphicsScreen();
