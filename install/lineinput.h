// The installer's two kinds of input: one key out of a set, and the one-line editor.
#pragma once

#include <string>

#include "platform/pc/console.h"

// Reads keys until one of `allowed` comes (letters compared in upper case) and returns it in
// upper case, echoed when asked and followed by a line end. Esc gives 0: the user aborts.
char ChooseKey(TConsole& console, const std::string& allowed, bool echo);

// Edits `text` (code page 437) in a field from the cursor's column, with the cursor behind the
// proposed text, so that a subfolder is typed on and Backspace shortens it: characters above "-"
// are inserted, Backspace, Del, Left, Right, Home and End edit, Enter accepts a text that is not empty (and ends the line),
// Esc aborts (false). The text holds at most 255 characters; a text longer than the rest of the
// line scrolls sideways in the field.
bool EditLine(TConsole& console, std::string& text);

constexpr size_t EditLineLimit = 255;
