/*
 * Looks characters up in sorted tables by binary search and normalizes runs of characters. A range
 * table is searched for the last range that starts at or before the character, the other tables
 * for an exact match, so both depend on the sort order. Normalization has three steps in a fixed
 * order: decompose fully into the scratch vector, sort the marks by combining class, then compose
 * back into the input vector. Hangul syllables take an arithmetic path in both directions.
 */
#include "vocabulary/unicode.h"

#include <algorithm>
#include <utility>

#include "vocabulary/unicode_tables.h"

namespace qlix {
namespace {

using namespace unicode_data;

// The ranges must be sorted and must not overlap: then only the range before the first one that
// starts past `c` can hold it. If there is no such range, as in an empty table, the answer is
// false before `std::prev` is reached.
bool InRanges(std::span<const CodeRange> ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const CodeRange& r) { return value < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->last;
}

// Hangul syllables compose and decompose by arithmetic, not by table.
constexpr char32_t kSyllableBase = 0xAC00, kLeadBase = 0x1100, kVowelBase = 0x1161,
                   kTrailBase = 0x11A7;
constexpr int kLeadCount = 19, kVowelCount = 21, kTrailCount = 28;
constexpr int kSyllableCount = kLeadCount * kVowelCount * kTrailCount;

void Decompose(PlacedCharacter pc, std::vector<PlacedCharacter>& out) {
  char32_t c = pc.character;
  if (c >= kSyllableBase && c < kSyllableBase + kSyllableCount) {
    char32_t index = c - kSyllableBase;
    // U+AC01 has index 1, so it gives lead U+1100, vowel U+1161 and trail U+11A8. U+AC00 has index
    // 0 and gives no trail, since trail 0 stands for none.
    out.push_back({kLeadBase + index / (kVowelCount * kTrailCount), pc.from});
    out.push_back({kVowelBase + index % (kVowelCount * kTrailCount) / kTrailCount, pc.from});
    if (char32_t trail = index % kTrailCount) out.push_back({kTrailBase + trail, pc.from});
    return;
  }
  auto it =
      std::lower_bound(kDecompositions.begin(), kDecompositions.end(), c,
                       [](const Decomposition& d, char32_t value) { return d.character < value; });
  if (c < 0xC0 || it == kDecompositions.end() || it->character != c) {
    out.push_back(pc);
    return;
  }
  // The first part may itself decompose, hence the recursion. A second part of 0 marks a mapping
  // to a single character, and nothing is pushed for it.
  Decompose({static_cast<char32_t>(it->first), pc.from}, out);
  if (it->second) Decompose({static_cast<char32_t>(it->second), pc.from}, out);
}

// The primary composite of two characters, or 0.
char32_t Compose(char32_t first, char32_t second) {
  if (first >= kLeadBase && first < kLeadBase + kLeadCount && second >= kVowelBase &&
      second < kVowelBase + kVowelCount)
    return kSyllableBase +
           ((first - kLeadBase) * kVowelCount + (second - kVowelBase)) * kTrailCount;
  // Only a syllable without a trail (its index a multiple of 28) can take one. U+11A7 itself is
  // excluded because it would add 0.
  if (first >= kSyllableBase && first < kSyllableBase + kSyllableCount &&
      (first - kSyllableBase) % kTrailCount == 0 && second > kTrailBase &&
      second < kTrailBase + kTrailCount)
    return first + (second - kTrailBase);
  const std::pair<char32_t, char32_t> pair{first, second};
  auto it = std::lower_bound(kCompositions.begin(), kCompositions.end(), pair,
                             [](const Composition& c, const std::pair<char32_t, char32_t>& p) {
                               return c.first != p.first ? c.first < p.first : c.second < p.second;
                             });
  return it != kCompositions.end() && it->first == first && it->second == second
             ? static_cast<char32_t>(it->composed)
             : 0;
}

}  // namespace

int WideTableWidth(char32_t c) { return InRanges(kWide, c) ? 2 : 1; }

char32_t DecompositionStart(char32_t c) {
  for (;;) {
    auto it = std::lower_bound(
        kDecompositions.begin(), kDecompositions.end(), c,
        [](const Decomposition& d, char32_t value) { return d.character < value; });
    if (it == kDecompositions.end() || it->character != c) return c;
    c = static_cast<char32_t>(it->first);
  }
}

bool IsUnshownCharacter(char32_t c) { return c >= 0x80 && InRanges(kUnshown, c); }

char32_t SimpleCaseFold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  auto it = std::lower_bound(kCaseFolds.begin(), kCaseFolds.end(), c,
                             [](const CaseFold& f, char32_t value) { return f.character < value; });
  return it != kCaseFolds.end() && it->character == c ? it->folded : c;
}

uint8_t CombiningClass(char32_t c) {
  if (c < 0x300) return 0;
  auto it =
      std::upper_bound(kCombiningClasses.begin(), kCombiningClasses.end(), c,
                       [](char32_t value, const CombiningRange& r) { return value < r.first; });
  if (it == kCombiningClasses.begin()) return 0;
  --it;
  return c <= it->last ? static_cast<uint8_t>(it->combining_class) : 0;
}

void ComposeCanonically(std::vector<PlacedCharacter>& text, std::vector<PlacedCharacter>& scratch) {
  scratch.clear();
  for (PlacedCharacter pc : text) Decompose(pc, scratch);
  // Canonical order: marks between two starters sorted by class, stably.
  for (std::size_t i = 0; i < scratch.size();) {
    if (CombiningClass(scratch[i].character) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < scratch.size() && CombiningClass(scratch[end].character) != 0) ++end;
    // The sort must be stable: marks of the same class interact, so their order carries meaning.
    std::stable_sort(scratch.begin() + static_cast<long>(i),
                     scratch.begin() + static_cast<long>(end),
                     [](const PlacedCharacter& a, const PlacedCharacter& b) {
                       return CombiningClass(a.character) < CombiningClass(b.character);
                     });
    i = end;
  }
  text.clear();
  // Each character joins the last starter unless a character of the same or
  // a higher class, or a starter, stands between them.
  std::size_t starter = 0;
  bool have_starter = false;
  int last_class = -1;
  for (PlacedCharacter pc : scratch) {
    int cls = CombiningClass(pc.character);
    // A starter's class is 0, so a first mark of class 230 passes the test. A mark left standing
    // with 230 blocks the next 230. The second half lets two adjacent starters join, as a Hangul
    // lead and vowel do.
    if (have_starter && (last_class < cls || (last_class == 0 && text.size() == starter + 1))) {
      if (char32_t composed = Compose(text[starter].character, pc.character)) {
        // A mark that was absorbed leaves `last_class` as it was, so it blocks nothing after it.
        text[starter].character = composed;
        continue;
      }
    }
    if (cls == 0) {
      starter = text.size();
      have_starter = true;
    }
    last_class = cls;
    text.push_back(pc);
  }
}

}  // namespace qlix
