// The printer layer's messages as message boxes on the screen, and the Esc key of the display.
#pragma once

#include "print/printer.h"

// The one screen's printer interface, for the TPrinter of a program that has a screen.
TPrinterUi& ScreenPrinterUi();
