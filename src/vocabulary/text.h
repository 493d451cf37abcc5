// Text operations shared by the reader and the interpreter, all inline since
// they run several times on every line. Texts are UTF-8, taken byte by byte
// where only ASCII matters (keywords, numbers, delimiters' search);
// positions count from 1 and 0 means "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qlix {

// A string of fixed capacity that silently cuts longer values, so that the
// per-line path never allocates.
template <std::size_t Capacity>
class FixedText {
 public:
  FixedText() = default;
  explicit FixedText(std::string_view s) { Assign(s); }

  void Assign(std::string_view s) {
    length_ = s.size() < Capacity ? s.size() : Capacity;
    CopyBytes(data_, s.data(), length_);
  }
  // Appends what fits.
  void Append(std::string_view s) {
    std::size_t n = s.size() < Capacity - length_ ? s.size() : Capacity - length_;
    CopyBytes(data_ + length_, s.data(), n);
    length_ += n;
  }
  // Appends one byte; returns false (and drops it) when full.
  bool Push(char c) {
    if (length_ == Capacity) return false;
    data_[length_++] = c;
    return true;
  }
  void Clear() { length_ = 0; }
  // Changes a to z into A to Z and nothing else. Eight bytes at a time: the
  // long-script benchmark (bench/qlix_bench, big.sh) shows what it saves.
  void UpperCaseInPlace() {
    // The length never exceeds the capacity; saying so lets the compiler see
    // that no word below is written past the end.
    const std::size_t n = length_ < Capacity ? length_ : Capacity;
    std::size_t i = 0;
    if constexpr (Capacity >= 8)
      for (; i + 8 <= n; i += 8) UpperCaseWord<uint64_t>(data_ + i);
    if (i + 4 <= n) {
      UpperCaseWord<uint32_t>(data_ + i);
      i += 4;
    }
    for (; i < n; ++i)
      if (data_[i] >= 'a' && data_[i] <= 'z') data_[i] = static_cast<char>(data_[i] - 32);
  }
  std::string_view view() const { return {data_, length_}; }
  std::size_t size() const { return length_; }
  bool full() const { return length_ == Capacity; }
  static constexpr std::size_t capacity() { return Capacity; }

 private:
  // In each byte below 80h, adding 1Fh sets bit 7 from "a" on and adding 05h
  // from "{" on, so the bytes with the first and not the second lose 20h.
  template <typename Word>
  static void UpperCaseWord(char* bytes) {
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF, kHighBits = kOnes * 0x80;
    Word word;
    std::memcpy(&word, bytes, sizeof(word));
    Word low = word & ~kHighBits;
    word -= ((low + kOnes * 0x1F) & ~(low + kOnes * 0x05) & ~word & kHighBits) >> 2;
    std::memcpy(bytes, &word, sizeof(word));
  }

  // In fixed-size pieces, the last one overlapping: a copy of a variable
  // length can otherwise become a string instruction or a byte loop that
  // costs more than a short line's whole copy.
  static void CopyBytes(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
      for (std::size_t i = 0; i + 16 <= n; i += 16) std::memcpy(to + i, from + i, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
  }

  // Left unset: only the first length_ bytes are ever read, and a line's text
  // is four times its characters' room, which zeroing would cost on each line.
  char data_[Capacity];
  std::size_t length_ = 0;
};

// Limits in characters; a text of the program is UTF-8, where a character
// takes up to four bytes, so the texts that hold them are sized in bytes.
inline constexpr std::size_t kLineCapacity = 128;
inline constexpr std::size_t kDelimitedTextCapacity = 80;
inline constexpr std::size_t kKeywordCapacity = 4;
inline constexpr std::size_t kBytesPerCharacter = 4;
using LineText = FixedText<kLineCapacity * kBytesPerCharacter>;
using DelimitedText = FixedText<kDelimitedTextCapacity * kBytesPerCharacter>;

// Appends the decimal digits of `value`, padded on the left with `pad` to
// `width` characters.
inline void AppendDecimal(uint64_t value, std::string& out, std::size_t width = 0, char pad = ' ') {
  char digits[20];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (width > n) out.append(width - n, pad);
  while (n > 0) out.push_back(digits[--n]);
}

// Removes trailing blanks only; trailing tabs stay.
inline std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}
// Equal byte for byte once trailing blanks are removed from both.
inline bool SameBeforeTrailingBlanks(std::string_view a, std::string_view b) {
  a = TrimTrailingBlanks(a);
  b = TrimTrailingBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// 1-based position of the first occurrence; 0 when none or the needle is empty.
inline std::size_t FindPosition(std::string_view needle, std::string_view text) {
  std::size_t m = needle.size(), n = text.size();
  if (m == 0 || m > n) return 0;
  const char* begin = text.data();
  const char* last = begin + (n - m);  // the last place where the needle can start
  for (const char* p = begin; p <= last; ++p) {
    p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<std::size_t>(last - p) + 1));
    if (!p) return 0;
    if (std::memcmp(p + 1, needle.data() + 1, m - 1) == 0)
      return static_cast<std::size_t>(p - begin) + 1;
  }
  return 0;
}
// The needle occurs in the text; false when either is empty.
inline bool Contains(std::string_view needle, std::string_view text) {
  return FindPosition(needle, text) != 0;
}
inline std::string_view LeftPart(std::string_view text, std::size_t n) { return text.substr(0, n); }
// From 1-based `start`, at most `count` characters; a negative count means to the end.
inline std::string_view Substring(std::string_view text, long start, long count) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size() || count == 0) return {};
  std::string_view rest = text.substr(static_cast<std::size_t>(start - 1));
  return count < 0 ? rest : rest.substr(0, static_cast<std::size_t>(count));
}
// Removes leading blanks and tabs.
inline std::string_view TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}
// Removes blanks and tabs at both ends (an answer as a person typed it).
inline std::string_view TrimBlanksAndTabs(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
// Upper-cases a to z and nothing else, into `out`.
template <std::size_t N>
void UpperCase(std::string_view text, FixedText<N>& out) {
  out.Assign(text);
  out.UpperCaseInPlace();
}

// Leading blanks, an optional lower-case "0x" prefix, one optional sign, then
// digits up to the first non-digit. 32 bits wide, wrapping silently. `end`,
// when given, gets the position where the reading stopped.
inline int32_t TextToInteger(std::string_view text, std::size_t* end = nullptr) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0' && text[i + 1] == 'x') {
    base = 16;
    i += 2;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;  // unsigned, so that overflow wraps instead of being undefined
  if (base == 10) {
    for (uint32_t digit;
         i < text.size() && (digit = static_cast<uint8_t>(text[i]) - uint32_t{'0'}) <= 9; ++i)
      value = value * 10 + digit;
  } else {
    for (; i < text.size(); ++i) {
      char c = text[i];
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else {
        break;
      }
      value = value * 16 + digit;
    }
  }
  if (end) *end = i;
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// Whether two texts are the same but for the case of the letters a to z,
// as the keywords and the menu's letters are compared.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// A name for a one-line message: its control bytes written as escapes
// (\n, \r, \t, else \x1b and the like), so that a newline or an escape
// sequence in a file name can neither break the line nor act on a terminal.
inline std::string EscapedControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

}  // namespace qlix
