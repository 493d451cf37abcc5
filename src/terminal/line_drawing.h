// The box lines and shades of code page 437 in the VT100 line-drawing set,
// for a terminal whose charset is 7-bit: after ESC ( 0 the letters j-x draw
// lines and corners, and a draws the checkerboard. Double lines have no
// place there and are drawn single.
#pragma once

#include <cstdint>

namespace qlix {

// The line-drawing letter for a code page 437 glyph, or 0 when it has none.
inline char DecLineDrawing(uint8_t character) {
  switch (character) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // ░ ▒ ▓
    case 0xB3:
    case 0xBA: return 'x';  // │ ║
    case 0xC4:
    case 0xCD: return 'q';  // ─ ═
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6: return 'l';  // ┌ ╔ ╒ ╓
    case 0xBF:
    case 0xBB:
    case 0xB7:
    case 0xB8: return 'k';  // ┐ ╗ ╖ ╕
    case 0xC0:
    case 0xC8:
    case 0xD3:
    case 0xD4: return 'm';  // └ ╚ ╙ ╘
    case 0xD9:
    case 0xBC:
    case 0xBD:
    case 0xBE: return 'j';  // ┘ ╝ ╜ ╛
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7: return 't';  // ├ ╠ ╞ ╟
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6: return 'u';  // ┤ ╣ ╡ ╢
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0: return 'v';  // ┴ ╩ ╧ ╨
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2: return 'w';  // ┬ ╦ ╤ ╥
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8: return 'n';  // ┼ ╬ ╫ ╪
    default: return 0;
  }
}

}  // namespace qlix
