// Palettes: a view's colour index is mapped through its palette to an index of its owner's
// palette, and so on up to the application, whose palette holds attribute bytes.
//
// The application palette has 127 entries:
//   1        desktop background
//   2..7     menus and status line: normal, disabled, shortcut, selected, selected disabled,
//            selected shortcut
//   8..15    blue window, 16..23 cyan window, 24..31 gray window, each: frame passive, frame
//            active, frame icon, scroll bar page, scroll bar controls, scroller normal text,
//            scroller selected text, reserved
//   32..63   dialog: the entries of TDialog's palette (below) 1..32
//   64..127  free for the program's own views
// Window and dialog palettes have the same 32 entries, so a control looks up the same index in
// either:  1 frame passive, 2 frame active, 3 frame icon, 4 scroll bar page, 5 scroll bar controls,
//   6 static text / scroller normal, 7 label normal / scroller selected, 8 label selected,
//   9 label shortcut, 10 button normal, 11 button default, 12 button selected, 13 button disabled,
//   14 button shortcut, 15 button shadow, 16 cluster normal, 17 cluster selected, 18 cluster
//   shortcut, 19 input normal, 20 input selected, 21 input arrows, 22 history button, 23 history
//   sides, 24 history bar page, 25 history bar icons, 26 list normal, 27 list focused,
//   28 list selected, 29 list divider, 30 information pane, 31 cluster disabled, 32 reserved.
#pragma once

#include <cstdint>
#include <string>

// Palette bytes; entry i (1-based) is P[i - 1]. An empty palette passes indices through.
using TPalette = std::string;

enum TAppPalette { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

// The three standard application palettes of 127 entries.
const TPalette& StandardAppPalette(int which);

// Attribute shown for an index that a palette does not have.
constexpr uint8_t ErrorAttr = 0xCF;
