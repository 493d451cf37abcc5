// How the findings are worded: the script's own characters quoted, and a
// "did you mean" for a misspelt word.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace qlix {

// The script's characters as a finding writes them: its control bytes as the
// glyphs the screen shows for them, so that no report sends one to a terminal.
std::string ShownCharacters(std::string_view text);
// Quoted, its control bytes as those glyphs.
std::string Quoted(std::string_view text);
// One character (its UTF-8 bytes) as a message names it: quoted, or "a tab".
std::string CharacterName(std::string_view character);

// The known word closest to `word` in any case, within `most` edits (a swap
// of two neighbours counts as one); empty when none is.
std::string_view ClosestWord(std::string_view word, std::initializer_list<std::string_view> known,
                             std::size_t most = 2);
std::string_view ClosestWord(std::string_view word, std::span<const std::string_view> known,
                             std::size_t most = 2);

// The first word of a text, after blanks: its letters.
std::string_view FirstWord(std::string_view text);

}  // namespace qlix
