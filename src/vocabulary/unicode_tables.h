// Tables of the Unicode Character Database that the screen's text needs,
// generated into unicode_tables.cc; every table is sorted by its first field.
#pragma once

#include <cstdint>
#include <span>

namespace qlix::unicode_data {

struct CodeRange {
  char32_t first, last;
};
// Code points take 21 bits: three, or two and a class, pack into 8 bytes,
// since every byte of these tables is mapped into a run.
struct CombiningRange {
  uint64_t first : 21, last : 21, combining_class : 8;
};
struct Decomposition {
  uint64_t character : 21, first : 21, second : 21;
};
struct Composition {
  uint64_t first : 21, second : 21, composed : 21;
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
