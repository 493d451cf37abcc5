// "Did you mean": the known word closest to a misspelt one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace qlix {

// The known word closest to `word` in any case, within `most` edits (a swap
// of two neighbours counts as one); empty when none is.
std::string_view ClosestWord(std::string_view word, std::initializer_list<std::string_view> known,
                             std::size_t most = 2);

// The first word of a text, after blanks: its letters.
std::string_view FirstWord(std::string_view text);

}  // namespace qlix
