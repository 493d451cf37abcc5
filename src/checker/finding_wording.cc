/*
 * Makes the script's characters printable for a report and finds the known word nearest to a
 * misspelt one. Quoted and CharacterName lean on ShownCharacters, so control bytes are replaced in
 * one place. ClosestWord upper-cases the word, measures its edit distance to each candidate and
 * keeps the least. Nothing is kept between calls.
 */
#include "checker/finding_wording.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "checker/operand_reading.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text.h"

namespace qlix {

std::string ShownCharacters(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out.push_back(c);  // UTF-8 from 80h up: the text's characters as they are
    } else {
      out.append(Cp437ToUtf8(byte));  // a control byte's glyph, as the screen shows it
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(ShownCharacters(text));
  out.push_back('\'');
  return out;
}

std::string CharacterName(std::string_view character) {
  return character == "\t" ? "a tab" : Quoted(character);
}

namespace {

// Edit distance with a swap of two neighbours as one edit (QIUT for QUIT);
// words are short.
std::size_t Distance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i letters of a and the first j of b; row and column
  // 0 stand for an empty prefix.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // QIUT against QUIT: at i = j = 3 the pairs IU and UI cross, so d[3][3] = d[1][1] + 1 = 1,
      // where single edits alone give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string_view ClosestWord(std::string_view word, std::initializer_list<std::string_view> known,
                             std::size_t most) {
  return ClosestWord(word, std::span<const std::string_view>(known.begin(), known.size()), most);
}

std::string_view ClosestWord(std::string_view word, std::span<const std::string_view> known,
                             std::size_t most) {
  // Only the word is upper-cased, so the known words must be given in capitals.
  LineText upper;
  UpperCase(word, upper);
  std::string_view best;
  // Starting one above the limit lets a distance of exactly `most` pass the strict test below; on
  // a tie the earlier candidate stays.
  std::size_t best_distance = most + 1;
  for (std::string_view candidate : known) {
    std::size_t d = Distance(upper.view(), candidate);
    if (d < best_distance) best = candidate, best_distance = d;
  }
  return best;
}

std::string_view FirstWord(std::string_view text) {
  text = TrimLeft(text);
  std::size_t n = 0;
  while (n < text.size() && IsLetter(text[n])) ++n;
  return text.substr(0, n);
}

}  // namespace qlix
