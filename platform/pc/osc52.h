// The terminal's clipboard: OSC 52 (ESC ] 52 ; c ; base64 BEL), which xterm, kitty, WezTerm,
// foot, Konsole, Windows Terminal, iTerm2 and tmux (with set-clipboard on) take where their user
// allows it. The terminal answers nothing either way.
#pragma once

#include <string>

// The sequence that puts the text (UTF-8) on the clipboard.
std::string Osc52Copy(const std::string& utf8);

// False for a terminal type known to have no such clipboard: the Linux console (TERM=linux,
// linux-16color, ...), whose older kernels even show the sequence as text.
bool TerminalMayTakeOsc52(const std::string& term);
