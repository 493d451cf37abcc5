// Key codes: a character key gives its Unicode character; an extended key
// gives kExtended plus its PC keyboard scan code, above every character.
#pragma once

#include <cstdint>

namespace qlix {

using KeyCode = uint32_t;

namespace key {

// No key: the time given to wait for one ran out. Apart from every code a
// key gives, so that a NUL (Ctrl-Space) is a key that does nothing.
inline constexpr KeyCode kNone = 0xFFFFFFFF;
// No key: the process was continued after a stop (a countdown starts again).
inline constexpr KeyCode kContinued = 0xFFFFFFFE;
inline constexpr KeyCode kExtended = 0x110000;
inline constexpr KeyCode kBackspace = 0x0008;
inline constexpr KeyCode kEnter = 0x000D;
inline constexpr KeyCode kEsc = 0x001B;
inline constexpr KeyCode kShiftTab = kExtended | 0x0F;
inline constexpr KeyCode kHome = kExtended | 0x47;
inline constexpr KeyCode kUp = kExtended | 0x48;
inline constexpr KeyCode kPgUp = kExtended | 0x49;
inline constexpr KeyCode kLeft = kExtended | 0x4B;
inline constexpr KeyCode kRight = kExtended | 0x4D;
inline constexpr KeyCode kEnd = kExtended | 0x4F;
inline constexpr KeyCode kDown = kExtended | 0x50;
inline constexpr KeyCode kPgDn = kExtended | 0x51;
inline constexpr KeyCode kInsert = kExtended | 0x52;
inline constexpr KeyCode kDelete = kExtended | 0x53;

// A character that can start a menu entry: from 1 up, but the no-break
// space, which shows as a blank.
inline bool IsEntryCharacter(KeyCode code) { return code >= 1 && code < kExtended && code != 0xA0; }

}  // namespace key
}  // namespace qlix
