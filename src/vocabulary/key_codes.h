// Key codes: a character key gives its code page 437 code (1-255); an
// extended key gives 8000h plus its PC keyboard scan code.
#pragma once

#include <cstdint>

namespace qlix::key {

// No key: the time given to wait for one ran out. Apart from every code a
// key gives, so that a NUL (Ctrl-Space) is a key that does nothing.
inline constexpr uint16_t kNone = 0xFFFF;
// No key: the process was continued after a stop (a countdown starts again).
inline constexpr uint16_t kContinued = 0xFFFE;
inline constexpr uint16_t kExtended = 0x8000;
inline constexpr uint16_t kBackspace = 0x0008;
inline constexpr uint16_t kEnter = 0x000D;
inline constexpr uint16_t kEsc = 0x001B;
inline constexpr uint16_t kShiftTab = 0x800F;
inline constexpr uint16_t kHome = 0x8047;
inline constexpr uint16_t kUp = 0x8048;
inline constexpr uint16_t kPgUp = 0x8049;
inline constexpr uint16_t kLeft = 0x804B;
inline constexpr uint16_t kRight = 0x804D;
inline constexpr uint16_t kEnd = 0x804F;
inline constexpr uint16_t kDown = 0x8050;
inline constexpr uint16_t kPgDn = 0x8051;
inline constexpr uint16_t kInsert = 0x8052;
inline constexpr uint16_t kDelete = 0x8053;

}  // namespace qlix::key
