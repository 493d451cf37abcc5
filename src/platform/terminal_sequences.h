// Every control sequence that Qlix sends to a terminal, in one place. The
// ones with numbers in them are built where they are used, from the
// prefixes below.
#pragma once

#include <string_view>

namespace qlix::terminal {

inline constexpr std::string_view kCsi = "\x1b[";            // starts every sequence below but two
inline constexpr std::string_view kSaveCursor = "\x1b\x37";  // ESC 7 (DECSC): cursor and colours
inline constexpr std::string_view kRestoreCursor = "\x1b\x38";      // ESC 8 (DECRC)
inline constexpr std::string_view kHomeAndClear = "\x1b[H\x1b[2J";  // erases in the current colours
inline constexpr std::string_view kResetScrollRegion = "\x1b[r";  // DECSTBM; also homes the cursor
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kResetPen = "\x1b[0m";     // the terminal's own colours
inline constexpr std::string_view kQueryCursor = "\x1b[6n";  // DSR: answered by CSI row ; column R
inline constexpr std::string_view kBell = "\x07";
// After a signal or a crash: the cursor shown and the terminal's own colours.
inline constexpr std::string_view kAbnormalEnd = "\x1b[?25h\x1b[0m";
// Built with numbers: CSI row ; column H (move), CSI n C (right), CSI top ;
// bottom r (scroll region), CSI 0;fg;bg m and CSI fg;bg;5/25 m (colours).
// Plain CR, CR LF and LF move the cursor and scroll.

}  // namespace qlix::terminal
