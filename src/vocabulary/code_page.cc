#include "vocabulary/code_page.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "vocabulary/code_page_tables.h"
#include "vocabulary/unicode.h"

namespace qlix {

// Sixteen glyphs a row, as the code page is laid out.
// clang-format off
const char16_t kCp437Glyph[256] = {
    // 00h-1Fh: the glyphs the PC shows for control codes.
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
    // 20h-7Eh: ASCII.
    u' ', u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    u'@', u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
    u'`', u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'{', u'|', u'}', u'~', u'⌂',
    // 80h-FFh.
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥', u'₧', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    u'α', u'ß', u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ', u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩',
    u'≡', u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈', u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};

// The nearest ASCII character of each glyph, for a terminal whose charset
// has nothing beyond ASCII: letters without their accents, box lines as
// - | +, shades and blocks as #, '?' where nothing comes near.
const char kCp437Ascii[256] = {
    // 00h-1Fh: the control-code glyphs.
    ' ', '?', '?', '?', '?', '?', '?', '*', '#', 'o', '#', '?', '?', '?', '?', '*',
    '>', '<', '|', '!', '?', '?', '_', '|', '^', 'v', '>', '<', '?', '-', '^', 'v',
    // 20h-7Eh: ASCII as it is; 7Fh, the house.
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', '?',
    // 80h-FFh.
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', 'L', 'Y', 'P', 'f',
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '-', '-', '?', '?', '!', '<', '>',
    '#', '#', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '-', '+', '+',
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '#', '#', '#', '#',
    'a', 's', 'G', 'p', 'S', 's', 'u', 't', 'F', 'O', 'O', 'd', '?', 'f', 'e', 'n',
    '=', '+', '>', '<', '?', '?', '/', '~', 'o', '.', '.', 'v', 'n', '2', '#', ' ',
};
// clang-format on

namespace {

struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
  Utf8Table() {
    for (int i = 0; i < 256; ++i)
      length[i] = static_cast<uint8_t>(EncodeUtf8(kCp437Glyph[i], bytes[i].data()));
  }
};

// What the first byte of a UTF-8 sequence says: the sequence's length (0 for
// a byte that starts none), its payload bits, and the smallest code point of
// that length, so that overlong forms can be refused.
struct Lead {
  int length;
  char32_t bits;
  char32_t minimum;
};

Lead ClassifyLead(uint8_t b) {
  if ((b & 0xE0) == 0xC0) return {2, b & 0x1Fu, 0x80};
  if ((b & 0xF0) == 0xE0) return {3, b & 0x0Fu, 0x800};
  if ((b & 0xF8) == 0xF0) return {4, b & 0x07u, 0x10000};
  return {0, 0, 0};
}

// Whether a decoded value is a character that UTF-8 may encode in that many
// bytes: not overlong, not beyond U+10FFFF, not a surrogate.
bool IsScalarOfLength(char32_t c, char32_t minimum) {
  return c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

const Utf8Table& Utf8Glyphs() {
  static const Utf8Table table;
  return table;
}

}  // namespace

int UnicodeToCp437(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  // Each glyph with its byte, sorted by glyph; the glyphs of the control
  // codes and of 7Fh stand for those bytes too.
  struct Entry {
    char32_t glyph;
    uint8_t byte;
  };
  static const auto kByGlyph = [] {
    std::array<Entry, 160> entries{};
    std::size_t n = 0;
    for (int i = 0x80; i < 256; ++i) entries[n++] = {kCp437Glyph[i], static_cast<uint8_t>(i)};
    for (int i = 1; i < 0x20; ++i) entries[n++] = {kCp437Glyph[i], static_cast<uint8_t>(i)};
    entries[n++] = {kCp437Glyph[0x7F], 0x7F};
    std::stable_sort(entries.begin(), entries.begin() + static_cast<long>(n),
                     [](const Entry& a, const Entry& b) { return a.glyph < b.glyph; });
    return entries;
  }();
  auto end = kByGlyph.begin() + 160;
  auto it = std::lower_bound(kByGlyph.begin(), end, code_point,
                             [](const Entry& e, char32_t c) { return e.glyph < c; });
  return it != end && it->glyph == code_point ? it->byte : -1;
}

namespace {

struct NearestAscii {
  char32_t character;
  char ascii;
};

// The letters whose decomposition starts with no ASCII letter (ł, đ, ø), the
// punctuation that has a plain form, and the Greek and Cyrillic letters with
// a common one-letter Latin counterpart; sorted by character.
constexpr NearestAscii kNearestAscii[] = {
    {U'Ø', 'O'}, {U'ø', 'o'},  {U'Đ', 'D'},  {U'đ', 'd'},  {U'Ħ', 'H'},  {U'ħ', 'h'}, {U'ı', 'i'},
    {U'Ł', 'L'}, {U'ł', 'l'},  {U'Ŧ', 'T'},  {U'ŧ', 't'},  {U'Α', 'A'},  {U'Β', 'B'}, {U'Γ', 'G'},
    {U'Δ', 'D'}, {U'Ε', 'E'},  {U'Ζ', 'Z'},  {U'Ι', 'I'},  {U'Κ', 'K'},  {U'Λ', 'L'}, {U'Μ', 'M'},
    {U'Ν', 'N'}, {U'Ξ', 'X'},  {U'Ο', 'O'},  {U'Π', 'P'},  {U'Ρ', 'R'},  {U'Σ', 'S'}, {U'Τ', 'T'},
    {U'Υ', 'Y'}, {U'Φ', 'F'},  {U'Ω', 'O'},  {U'α', 'a'},  {U'β', 'b'},  {U'γ', 'g'}, {U'δ', 'd'},
    {U'ε', 'e'}, {U'ζ', 'z'},  {U'ι', 'i'},  {U'κ', 'k'},  {U'λ', 'l'},  {U'μ', 'm'}, {U'ν', 'n'},
    {U'ξ', 'x'}, {U'ο', 'o'},  {U'π', 'p'},  {U'ρ', 'r'},  {U'ς', 's'},  {U'σ', 's'}, {U'τ', 't'},
    {U'υ', 'y'}, {U'φ', 'f'},  {U'ω', 'o'},  {U'А', 'A'},  {U'Б', 'B'},  {U'В', 'V'}, {U'Г', 'G'},
    {U'Д', 'D'}, {U'Е', 'E'},  {U'З', 'Z'},  {U'И', 'I'},  {U'Й', 'J'},  {U'К', 'K'}, {U'Л', 'L'},
    {U'М', 'M'}, {U'Н', 'N'},  {U'О', 'O'},  {U'П', 'P'},  {U'Р', 'R'},  {U'С', 'S'}, {U'Т', 'T'},
    {U'У', 'U'}, {U'Ф', 'F'},  {U'Х', 'H'},  {U'Ц', 'C'},  {U'Ы', 'Y'},  {U'Э', 'E'}, {U'а', 'a'},
    {U'б', 'b'}, {U'в', 'v'},  {U'г', 'g'},  {U'д', 'd'},  {U'е', 'e'},  {U'з', 'z'}, {U'и', 'i'},
    {U'й', 'j'}, {U'к', 'k'},  {U'л', 'l'},  {U'м', 'm'},  {U'н', 'n'},  {U'о', 'o'}, {U'п', 'p'},
    {U'р', 'r'}, {U'с', 's'},  {U'т', 't'},  {U'у', 'u'},  {U'ф', 'f'},  {U'х', 'h'}, {U'ц', 'c'},
    {U'ы', 'y'}, {U'э', 'e'},  {U'‐', '-'},  {U'‑', '-'},  {U'‒', '-'},  {U'–', '-'}, {U'—', '-'},
    {U'―', '-'}, {U'‘', '\''}, {U'’', '\''}, {U'‚', '\''}, {U'‛', '\''}, {U'“', '"'}, {U'”', '"'},
    {U'„', '"'}, {U'‟', '"'},  {U'•', '*'},  {U'‣', '*'},  {U'…', '.'},  {U'−', '-'}, {U'∙', '*'},
    {U'●', '*'},
};

constexpr bool IsSortedByCharacter() {
  for (std::size_t i = 1; i < std::size(kNearestAscii); ++i)
    if (!(kNearestAscii[i - 1].character < kNearestAscii[i].character)) return false;
  return true;
}
static_assert(IsSortedByCharacter(), "kNearestAscii is searched by halves");

}  // namespace

char AsciiOf(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
  if (character == 0) return ' ';
  int byte = UnicodeToCp437(character);
  if (byte >= 0 && kCp437Ascii[byte] != '?') return kCp437Ascii[byte];
  // A letter whose decomposition starts with an ASCII letter (ę, ế, ż).
  char32_t start = DecompositionStart(character);
  if (start < 0x80 && ((start | 0x20) >= 'a' && (start | 0x20) <= 'z'))
    return static_cast<char>(start);
  const auto* end = std::end(kNearestAscii);
  const auto* it =
      std::lower_bound(std::begin(kNearestAscii), end, character,
                       [](const NearestAscii& n, char32_t value) { return n.character < value; });
  return it != end && it->character == character ? it->ascii : '?';
}

namespace {

// UTF-8 by name has no byte of its own: a byte that starts no character is '?'.
constexpr CodePageTable MakeUtf8Page() {
  CodePageTable page{kUtf8CodePage, {}};
  for (char16_t& c : page.upper_half) c = u'?';
  return page;
}
constexpr CodePageTable kUtf8Page = MakeUtf8Page();

}  // namespace

const CodePageTable* FindCodePage(int number) {
  if (number == kUtf8CodePage) return &kUtf8Page;
  for (const CodePageTable& page : kCodePageTables)
    if (page.number == number) return &page;
  return nullptr;
}

const CodePageTable& Cp437Page() { return kCodePageTables[0]; }

char32_t CharacterOfByte(const CodePageTable& page, uint8_t byte) {
  return byte < 0x80 ? byte : page.upper_half[byte - 0x80];
}

namespace {

// Walks the row of one lead byte of a double-byte page, trail byte by trail
// byte, as code_page_tables.h packs it.
class PairRow {
 public:
  PairRow(const DoubleBytePairs& pairs, uint8_t lead)
      : at_(kPackedPairs + pairs.packed_start + pairs.row_start[lead - 0x81]),
        end_(kPackedPairs + pairs.packed_start + pairs.row_start[lead - 0x80]) {}
  bool Empty() const { return at_ == end_ && left_ == 0; }
  // The next trail byte that makes a character, and that character; false
  // past the row's last.
  bool Next(uint8_t& trail, char16_t& character) {
    while (left_ == 0) {
      if (at_ == end_) return false;
      uint8_t token = *at_++;
      if (token < 0x40) {
        position_ += token + 1;
        continue;
      }
      if (token < 0x80) {
        left_ = token - 0x3F;
        step_ = 1;
        break;
      }
      left_ = 1;
      step_ = 0;
      if (token < 0xC0) {
        before_ += token - 0xA0;
      } else if (token < 0xE0) {
        before_ += ((token & 0x1F) << 8 | *at_++) - 4096;
      } else {
        before_ = at_[0] << 8 | at_[1];
        at_ += 2;
      }
    }
    --left_;
    before_ += step_;
    trail = static_cast<uint8_t>(0x40 + position_++);
    character = static_cast<char16_t>(before_);
    return true;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
  int position_ = 0;  // of the next trail byte, counted from 40h
  int before_ = 0;    // the character before
  int left_ = 0;      // characters left of the current token
  int step_ = 0;
};

bool IsLeadByte(const CodePageTable& page, uint8_t byte) {
  return page.pairs >= 0 && byte >= 0x81 && byte <= 0xFE &&
         !PairRow(kDoubleBytePairs[page.pairs], byte).Empty();
}

// The character of a lead byte and a trail byte, or 0 when they make none.
char16_t PairCharacter(const DoubleBytePairs& pairs, uint8_t lead, uint8_t wanted) {
  PairRow row(pairs, lead);
  uint8_t trail = 0;
  char16_t character = 0;
  while (row.Next(trail, character) && trail <= wanted)
    if (trail == wanted) return character;
  return 0;
}

// The bytes of a character in a code page, or an empty text when it has none.
std::string BytesOfCharacter(const CodePageTable& page, char32_t character) {
  for (int b = 0x80; b < 0x100; ++b)
    if (page.upper_half[b - 0x80] == character && !IsLeadByte(page, static_cast<uint8_t>(b)))
      return std::string(1, static_cast<char>(b));
  if (page.pairs < 0 || character > 0xFFFF) return {};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    PairRow row(kDoubleBytePairs[page.pairs], static_cast<uint8_t>(lead));
    uint8_t trail = 0;
    char16_t c = 0;
    while (row.Next(trail, c))
      if (c == character) return {static_cast<char>(lead), static_cast<char>(trail)};
  }
  return {};
}

}  // namespace

char32_t CharacterInPage(const CodePageTable& page, std::string_view bytes, int& length) {
  uint8_t byte = static_cast<uint8_t>(bytes[0]);
  length = 1;
  if (!IsLeadByte(page, byte)) return CharacterOfByte(page, byte);
  char16_t pair = bytes.size() > 1 ? PairCharacter(kDoubleBytePairs[page.pairs], byte,
                                                   static_cast<uint8_t>(bytes[1]))
                                   : 0;
  if (pair == 0) return U'?';
  length = 2;
  return pair;
}

std::string TextInPage(std::string_view text, const CodePageTable& page) {
  if (page.number == kUtf8CodePage) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<uint8_t>(text[i]) < 0x80) {
      out.push_back(text[i++]);
      continue;
    }
    std::string bytes = BytesOfCharacter(page, NextCharacter(text, i));
    out += bytes.empty() ? "?" : bytes;
  }
  return out;
}

std::size_t EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

std::string_view Cp437ToUtf8(uint8_t byte) {
  const Utf8Table& t = Utf8Glyphs();
  return {t.bytes[byte].data(), t.length[byte]};
}

void Utf8Validator::Feed(uint8_t b) {
  if (broken_) return;
  if (pending_ > 0) {
    if ((b & 0xC0) != 0x80) {
      broken_ = true;
      return;
    }
    code_point_ = (code_point_ << 6) | (b & 0x3F);
    if (--pending_ == 0 && !IsScalarOfLength(code_point_, minimum_)) broken_ = true;
    return;
  }
  if (b < 0x80) return;
  non_ascii_ = true;
  Lead lead = ClassifyLead(b);
  if (lead.length == 0) {
    broken_ = true;
    return;
  }
  pending_ = lead.length - 1, code_point_ = lead.bits, minimum_ = lead.minimum;
}

int DecodeUtf8(std::string_view bytes, char32_t& code_point) {
  if (bytes.empty()) return 0;
  uint8_t first = static_cast<uint8_t>(bytes[0]);
  if (first < 0x80) {
    code_point = first;
    return 1;
  }
  Lead lead = ClassifyLead(first);
  if (lead.length == 0) return -1;
  int length = lead.length;
  char32_t c = lead.bits, minimum = lead.minimum;
  for (int k = 1; k < length; ++k) {
    if (static_cast<std::size_t>(k) >= bytes.size()) return 0;
    uint8_t b = static_cast<uint8_t>(bytes[static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return -1;
    c = (c << 6) | (b & 0x3F);
  }
  if (!IsScalarOfLength(c, minimum)) return -1;
  code_point = c;
  return length;
}

}  // namespace qlix
