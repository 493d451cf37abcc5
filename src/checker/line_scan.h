// Small scans of a line that the checks share; plain loops, since a line is
// at most 128 characters and most are checked without a finding.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace qlix {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDigit); }

// The first place at or after `from` that holds neither a blank nor a tab
// (or, with `tabs` false, no blank); the line's size when there is none.
inline std::size_t SkipBlanks(std::string_view line, std::size_t from, bool tabs = true) {
  while (from < line.size() && (line[from] == ' ' || (tabs && line[from] == '\t'))) ++from;
  return std::min(from, line.size());
}

}  // namespace qlix
