// Every control sequence that Qlix sends to a terminal, in one place. The
// ones with numbers in them are built where they are used, from the
// prefixes below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vocabulary/colours.h"

namespace qlix::terminal {

inline constexpr std::string_view kCsi = "\x1b[";            // starts every sequence below but two
inline constexpr std::string_view kSaveCursor = "\x1b\x37";  // ESC 7 (DECSC): cursor and colours
inline constexpr std::string_view kRestoreCursor = "\x1b\x38";      // ESC 8 (DECRC)
inline constexpr std::string_view kHomeAndClear = "\x1b[H\x1b[2J";  // erases in the current colours
inline constexpr std::string_view kResetScrollRegion = "\x1b[r";  // DECSTBM; also homes the cursor
inline constexpr std::string_view kReverseIndex = "\x1bM";  // at the region's top: it scrolls down
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kResetPen = "\x1b[0m";     // the terminal's own colours
inline constexpr std::string_view kQueryCursor = "\x1b[6n";  // DSR: answered by CSI row ; column R
inline constexpr std::string_view kBell = "\x07";
// A 7-bit terminal (a locale that is not UTF-8): G0 switched to the VT100
// line-drawing set for box lines, and back to ASCII after them.
inline constexpr std::string_view kLineDrawingSet = "\x1b(0";
inline constexpr std::string_view kAsciiSet = "\x1b(B";
// After a signal or a crash: the cursor shown and the terminal's own colours.
inline constexpr std::string_view kAbnormalEnd = "\x1b[?25h\x1b[0m";
// Built with numbers from kCsi where they are used:
//   CSI row ; column H   CUP: moves the cursor (1-based; parts that are 1 left out)
//   CSI n C              CUF: moves the cursor n columns right
//   CSI top ; bottom r   DECSTBM: scrolling keeps to rows top to bottom
//   CSI 0;fg;bg m        SGR: all colours at once, from the terminal's defaults
//   CSI fg;bg;5 m        SGR: only what changed; 5 starts blinking, 25 ends it
//   CSI 0;1;5;7 m        SGR without colour (NO_COLOR): bold, blink, reverse
// Plain CR, CR LF and LF move the cursor; LF on the bottom row scrolls.

// CSI 0[;1][;5][;7] m: a look without colour (NO_COLOR): bold, blink, reverse.
inline void AppendLookSgr(uint8_t look, std::string& out) {
  out.append(kCsi).push_back('0');
  uint8_t face = look & ~kLookBlink;
  if (face == kLookBold || face == kLookReverseBold) out.append(";1");
  if (look & kLookBlink) out.append(";5");
  if (face == kLookReverse || face == kLookReverseBold) out.append(";7");
  out.push_back('m');
}

// CSI 0;[5;]fg;bg m: a PC attribute's colours (and blink) from the
// terminal's defaults, for the renderer and the screenshot with colours.
inline void AppendFullSgr(uint8_t attribute, std::string& out) {
  out.append(kCsi).append(Blinks(attribute) ? "0;5;" : "0;");
  out.append(std::to_string(SgrForeground(Foreground(attribute)))).push_back(';');
  out.append(std::to_string(SgrBackground(Background(attribute)))).push_back('m');
}

}  // namespace qlix::terminal
