// What the detail pane of the logbook window shows: the separators, captions and values of the
// focused dive, laid out by the field descriptors. The window draws these texts; keeping the
// layout apart from the drawing lets it be checked without a screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/dive.h"
#include "logbook/divedef.h"

// Colour indices of the window's palette.
enum : int { pcFrameLine = 2, pcCaption = 29, pcValue = 30 };

struct TPaneText {
  int Column = 0, Row = 0;
  std::string Text;
  int Color = pcValue;
};

using TChoiceListLookup = std::function<const TChoiceList*(int listNo)>;

// The pane's texts in the order they are drawn, with the dates and numbers as `format` shows them.
// `captionsShown`: whether the previous drawing had a dive (captions are drawn then; otherwise the
// rows are blanked). `dive`: the dive to show, or nullptr. `width`, `height`: the window's size.
std::vector<TPaneText> DetailPaneTexts(const TFormatSettings& format, const std::vector<const TDiveDefRec*>& defs,
                                       bool captionsShown, const TDive* dive, const TChoiceListLookup& lists,
                                       int width, int height);

// The lines of a multi-line text of the given width, at most six.
std::vector<std::string> WrapText(const std::string& text, size_t width);

// The dive list's item: the number in four digits, and the character 4 (a diamond) for a profile.
std::string DiveListItemText(const TDive& dive);
