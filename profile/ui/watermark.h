// QD.WAT, the watermark of the profile graph: records of 128 bytes of bit plane 0, from the
// graph's top row down, as many whole records as the graph's rows hold (at most 511).
#pragma once

#include <string>

#include "platform/pc/framebuffer.h"

// Draws the file's picture into bit plane 0 of the rows top..bottom-1, so it shows in colour 1
// on the erased graph. A missing file, or one too short for the area, is no picture: nothing is
// drawn and the result is false.
bool DrawWatermarkFile(TFramebuffer& screen, const std::string& path, int top, int bottom);
