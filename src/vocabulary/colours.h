// The PC text attribute's colours: bits 0-3 the foreground (bit 3 bright),
// bits 4-6 the background, bit 7 blink. The colour bits are ordered blue,
// green, red from the lowest bit; ANSI orders them red, green, blue.
#pragma once

#include <array>
#include <cstdint>

namespace qlix {

// The terminal's SGR colour number (0-7) for each PC colour (0-7).
inline constexpr std::array<uint8_t, 8> kPcToAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The standard VGA palette, as 0xRRGGBB, for each of the 16 PC colours.
inline constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

inline int Foreground(uint8_t attribute) { return attribute & 0x0F; }
inline int Background(uint8_t attribute) { return (attribute >> 4) & 0x07; }
inline bool Blinks(uint8_t attribute) { return (attribute & 0x80) != 0; }

// The SGR parameters of a PC colour: 30-37 and, bright, 90-97 in front; 40-47 behind.
inline int SgrForeground(int pc_colour) {
  return (pc_colour & 8 ? 90 : 30) + kPcToAnsiColour[pc_colour & 7];
}
inline int SgrBackground(int pc_colour) { return 40 + kPcToAnsiColour[pc_colour & 7]; }

}  // namespace qlix
