// The PC text attribute's colours: bits 0-3 the foreground (bit 3 bright),
// bits 4-6 the background, bit 7 blink. The colour bits are ordered blue,
// green, red from the lowest bit; ANSI orders them red, green, blue.
#pragma once

#include <array>
#include <cstddef>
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

// Without colour (NO_COLOR) a cell has one of a few looks, written as the
// attribute that shows it: normal, bold, reverse, each perhaps blinking.
inline constexpr uint8_t kLookNormal = 0x07;
inline constexpr uint8_t kLookBold = 0x0F;
inline constexpr uint8_t kLookReverse = 0x70;
inline constexpr uint8_t kLookBlink = 0x80;
// The highlighted entry of a bright colour: reverse and bold.
inline constexpr uint8_t kLookReverseBold = 0x78;

// A colour's brightness by the Rec. 601 weights of its VGA palette entry.
inline int Luminance(int pc_colour) {
  uint32_t rgb = kVgaPalette[static_cast<std::size_t>(pc_colour & 15)];
  return 299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
         114 * static_cast<int>(rgb & 0xFF);
}

// The look of an attribute: reverse where the background is brighter than
// the foreground (ties are normal), bold where the look is normal and the
// foreground bright, blink as blink.
inline uint8_t LookWithoutColour(uint8_t attribute) {
  uint8_t look = Luminance(Background(attribute)) > Luminance(Foreground(attribute)) ? kLookReverse
                 : Foreground(attribute) & 8                                         ? kLookBold
                                                                                     : kLookNormal;
  return static_cast<uint8_t>(look | (attribute & kLookBlink));
}

}  // namespace qlix
