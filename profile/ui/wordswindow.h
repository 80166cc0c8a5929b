// The profile in words on the text screen: a window of plain lines over the whole desktop, with
// a help context of its own (F1 its help, the status line its keys: copy and back), whose copy
// key puts the text on the display's clipboard and tells on the status line where it went.
#pragma once

#include <string>
#include <vector>

// Shows the lines (code page 437, from ProfileInWords) until the user closes the window.
void ShowProfileWords(const std::vector<std::string>& lines);
