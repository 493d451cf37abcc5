// Tables of the Unicode Character Database that the screen's text needs,
// generated into unicode_tables.cc; every table is sorted by its first field.
#pragma once

#include <cstdint>
#include <span>

namespace qlix::unicode_data {

struct CodeRange {
  char32_t first, last;
};
struct CombiningRange {
  char32_t first, last;
  uint8_t combining_class;
};
struct Decomposition {
  char32_t character, first, second;
};
struct Composition {
  char32_t first, second, composed;
};
struct CaseFold {
  char32_t character, folded;
};

extern const std::span<const CodeRange> kWide;
extern const std::span<const CodeRange> kUnshown;
extern const std::span<const CombiningRange> kCombiningClasses;
extern const std::span<const Decomposition> kDecompositions;
extern const std::span<const Composition> kCompositions;
extern const std::span<const CaseFold> kCaseFolds;

}  // namespace qlix::unicode_data
