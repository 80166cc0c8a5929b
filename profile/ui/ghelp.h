// The help of a graphics screen: its text in a panel over the top of the screen until the next
// key or click, after which what the panel covered comes back.
#pragma once

#include <string>

#include "platform/bgi/graph.h"
#include "profile/ui/gmouse.h"

// A help text fits the panel in this many columns and lines; lines as the help window of the
// text screen takes them ("~" around key names, which show in red).
constexpr int GraphicsHelpColumns = 74, GraphicsHelpLines = 20;

// Shows the text (nothing for an empty one) and waits for a key or a click.
void ShowGraphicsHelp(TGraphics& graphics, TGraphicsMouse& mouse, const std::string& text);
