// Cells and code page 437 bytes, for tests that lay out a screen by hand or
// read it as a byte script shows it.
#pragma once

#include <cstdint>

#include "vocabulary/code_page.h"
#include "vocabulary/screen.h"

namespace qlix::testing {

// The character a code page 437 byte shows as.
inline char32_t Cp437Character(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F ? ControlGlyph(byte) : CharacterOfByte(Cp437Page(), byte);
}
inline Cell Cp437Cell(char byte, uint8_t attribute) {
  return Cell{Cp437Character(static_cast<uint8_t>(byte)), attribute, true};
}

// A cell's character as its code page 437 byte, as a byte script shows it
// ('?' for a character the code page lacks).
inline uint8_t Cp437Byte(const Cell& cell) {
  int byte = cell.character == U' ' ? ' ' : UnicodeToCp437(cell.character);
  return static_cast<uint8_t>(byte < 0 ? '?' : byte);
}

}  // namespace qlix::testing
