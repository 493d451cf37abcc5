// How the findings name the script's own characters.
#pragma once

#include <string>
#include <string_view>

namespace qlix {

// Quoted, its characters as UTF-8 glyphs of code page 437.
std::string Quoted(std::string_view text);
// One character as a message names it: quoted, or "a tab".
std::string CharacterName(char c);

}  // namespace qlix
