// How the findings are worded: the script's own characters quoted, and a
// "did you mean" for a misspelt word.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qlix {

// Quoted, its characters as UTF-8 glyphs of code page 437.
std::string Quoted(std::string_view text);
// One character as a message names it: quoted, or "a tab".
std::string CharacterName(char c);

// The known word closest to `word` in any case, within `most` edits (a swap
// of two neighbours counts as one); empty when none is.
std::string_view ClosestWord(std::string_view word, std::initializer_list<std::string_view> known,
                             std::size_t most = 2);

// The first word of a text, after blanks: its letters.
std::string_view FirstWord(std::string_view text);

}  // namespace qlix
