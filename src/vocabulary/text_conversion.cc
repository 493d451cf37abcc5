/*
 * Turns raw bytes into the program's UTF-8 text and measures that text in screen cells. Convert
 * works in two passes: it decodes the bytes into characters that remember their source offset,
 * then composes, filters and encodes them while noting where each one starts. SourceOffset reads
 * those notes, so it answers for the latest Convert only.
 */
#include "vocabulary/text_conversion.h"

#include <algorithm>

#include "vocabulary/code_page_tables.h"

namespace qlix {

bool ReadsAsUtf8(bool valid_utf8, const CodePageTable& page, bool file_is_utf8) {
  // Invalid bytes give false even under kUtf8CodePage; Convert then decodes them through its
  // branch for that page.
  return valid_utf8 && (page.number == 437 || page.number == kUtf8CodePage || file_is_utf8);
}

bool TextConverter::Convert(std::string_view bytes, bool utf8, std::size_t most, std::string& out) {
  characters_.clear();
  end_source_ = bytes.size();
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = static_cast<uint8_t>(bytes[i]);
    int length = 1;
    if (utf8) {
      length = DecodeUtf8(bytes.substr(i), c);
      if (length <= 0) break;  // only where the bytes were cut inside a character
    } else if (page_->number == kUtf8CodePage) {  // UTF-8 by name: a stray byte is '?'
      int n = DecodeUtf8(bytes.substr(i), c);
      if (n > 0) {
        length = n;
      } else {
        // The length stays 1, so decoding resumes at the very next byte.
        c = U'?';
      }
    } else if (c >= 0x80) {
      c = CharacterInPage(*page_, bytes.substr(i), length);
    }
    characters_.push_back({c, static_cast<uint16_t>(i)});
    i += static_cast<std::size_t>(length);
  }
  // Composing comes before the count against `most`, so a letter and an accent that merge with it
  // use up one character, not two.
  ComposeCanonically(characters_, scratch_);
  out.clear();
  places_.clear();
  std::size_t kept = 0;
  bool whole = true;
  for (const PlacedCharacter& pc : characters_) {
    char32_t c = pc.character;
    // Skipped ahead of the limit test, so a selector after the last character that fits does not
    // make the result false.
    if (IsVariationSelector(c)) continue;
    if (kept == most) {
      whole = false;
      end_source_ = pc.from;
      break;
    }
    if (IsUnshownCharacter(c)) c = '?';
    places_.push_back({static_cast<uint16_t>(out.size()), pc.from});
    char encoded[4];
    out.append(encoded, EncodeUtf8(c, encoded));
    ++kept;
  }
  text_size_ = out.size();
  return whole;
}

std::size_t TextConverter::SourceOffset(std::size_t offset) const {
  // The place before the first one past `offset` is the character that holds it. For a one-byte
  // source character that became two bytes, followed by "a", offsets 1 and 2 both give source 1.
  auto it = std::upper_bound(places_.begin(), places_.end(), offset,
                             [](std::size_t value, const Place& p) { return value < p.text; });
  if (offset >= text_size_) return end_source_;
  if (it == places_.begin()) return 0;
  --it;
  std::size_t past = offset - it->text;  // inside a character: counted as bytes past its start
  return it->text == offset ? it->source : std::min(end_source_, it->source + past);
}

std::string TextOfBytes(std::string_view bytes, const CodePageTable& page, bool file_is_utf8) {
  Utf8Validator validator;
  for (char c : bytes) validator.Feed(static_cast<uint8_t>(c));
  if (!validator.SawNonAscii()) return std::string(bytes);
  std::string out;
  TextConverter(page).Convert(bytes, ReadsAsUtf8(validator.Valid(), page, file_is_utf8),
                              bytes.size(), out);
  return out;
}

std::size_t CellCount(std::string_view text) {
  std::size_t cells = 0;
  for (std::size_t i = 0; i < text.size();)
    cells += static_cast<std::size_t>(CellWidth(NextCharacter(text, i)));
  return cells;
}

std::size_t OffsetAtCell(std::string_view text, std::size_t cells) {
  std::size_t offset = 0, taken = 0;
  // A wide character is taken whole: asking for 1 cell of a text that starts with one returns the
  // offset after it.
  while (offset < text.size() && taken < cells)
    taken += static_cast<std::size_t>(CellWidth(NextCharacter(text, offset)));
  return offset;
}

std::u32string CaseFolded(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCharacter(text, i);
    out.push_back(c < 0x80 ? (c >= 'a' && c <= 'z' ? c - 0x20 : c) : SimpleCaseFold(c));
  }
  return out;
}

}  // namespace qlix
