// The box lines and shades of the PC's character set in the VT100 line-drawing set,
// for a terminal whose charset is 7-bit: after ESC ( 0 the letters j-x draw
// lines and corners, and a draws the checkerboard. Double lines have no
// place there and are drawn single.
#pragma once

#include <cstdint>

namespace qlix {

// The line-drawing letter for a box or shade character, or 0 when it has none.
inline char DecLineDrawing(char32_t character) {
  switch (character) {
    case U'░':
    case U'▒':
    case U'▓': return 'a';  // ░ ▒ ▓
    case U'│':
    case U'║': return 'x';  // │ ║
    case U'─':
    case U'═': return 'q';  // ─ ═
    case U'┌':
    case U'╔':
    case U'╒':
    case U'╓': return 'l';  // ┌ ╔ ╒ ╓
    case U'┐':
    case U'╗':
    case U'╖':
    case U'╕': return 'k';  // ┐ ╗ ╖ ╕
    case U'└':
    case U'╚':
    case U'╙':
    case U'╘': return 'm';  // └ ╚ ╙ ╘
    case U'┘':
    case U'╝':
    case U'╜':
    case U'╛': return 'j';  // ┘ ╝ ╜ ╛
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟': return 't';  // ├ ╠ ╞ ╟
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢': return 'u';  // ┤ ╣ ╡ ╢
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨': return 'v';  // ┴ ╩ ╧ ╨
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥': return 'w';  // ┬ ╦ ╤ ╥
    case U'┼':
    case U'╬':
    case U'╫':
    case U'╪': return 'n';  // ┼ ╬ ╫ ╪
    default: return 0;
  }
}

}  // namespace qlix
