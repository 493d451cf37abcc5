// What the screen needs to know of a Unicode character: how many cells it
// takes, whether a cell can show it, its simple case folding, and the
// canonical composition (NFC) of a run of characters.
#pragma once

#include <cstdint>
#include <vector>

namespace qlix {

// 2 for a character of East Asian width Wide or Fullwidth, else 1.
int WideTableWidth(char32_t c);
inline int CellWidth(char32_t c) { return c < 0x1100 ? 1 : WideTableWidth(c); }

// Variation selectors, which only choose a glyph's form: dropped.
inline bool IsVariationSelector(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}
// Format, separator, C1 control and combining characters: a cell shows '?'.
bool IsUnshownCharacter(char32_t c);

// Unicode's simple case folding (a character to one character).
char32_t SimpleCaseFold(char32_t c);
// The first character of a character's full canonical decomposition (e for
// ế), or the character itself.
char32_t DecompositionStart(char32_t c);

uint8_t CombiningClass(char32_t c);

// What the menu's first-letter rule compares of a character: bit 5 cleared
// in ASCII, as the classic rule has it, and every other character by simple
// case folding (a folding into ASCII, as the Kelvin sign's, then as ASCII).
inline char32_t LetterKey(char32_t c) {
  if (c >= 0x80) c = SimpleCaseFold(c);
  return c < 0x80 ? c & ~0x20u : c;
}

// A character with where it came from (an offset in the bytes it was read
// from); a composed character keeps the place of its first part.
struct PlacedCharacter {
  char32_t character;
  uint16_t from;
};

// Puts `text` into Normalization Form C; `scratch` is working room that the
// caller keeps, so that a run of lines allocates once.
void ComposeCanonically(std::vector<PlacedCharacter>& text, std::vector<PlacedCharacter>& scratch);

}  // namespace qlix
