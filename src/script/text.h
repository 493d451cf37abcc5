// Text operations shared by the reader and the interpreter. Texts are bytes
// taken as they stand; positions count from 1 and 0 means "not found".
#pragma once

#include <cstddef>
#include <cstdint>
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
    for (std::size_t i = 0; i < length_; ++i) data_[i] = s[i];
  }
  // Appends one byte; returns false (and drops it) when full.
  bool Push(char c) {
    if (length_ == Capacity) return false;
    data_[length_++] = c;
    return true;
  }
  void Clear() { length_ = 0; }
  std::string_view view() const { return {data_, length_}; }
  std::size_t size() const { return length_; }
  bool full() const { return length_ == Capacity; }
  static constexpr std::size_t capacity() { return Capacity; }

 private:
  char data_[Capacity] = {};
  std::size_t length_ = 0;
};

inline constexpr std::size_t kArgumentCapacity = 255;
inline constexpr std::size_t kScriptNameCapacity = 64;
inline constexpr std::size_t kLineCapacity = 128;
inline constexpr std::size_t kDelimitedTextCapacity = 80;
inline constexpr std::size_t kKeywordCapacity = 4;

// Equal byte for byte once trailing blanks are removed from both.
bool TextEqual(std::string_view a, std::string_view b);
// The needle occurs in the text; false when either is empty.
bool Contains(std::string_view needle, std::string_view text);
// 1-based position of the first occurrence; 0 when none or the needle is empty.
std::size_t FindPosition(std::string_view needle, std::string_view text);
std::string_view LeftPart(std::string_view text, std::size_t n);
// From 1-based `start`, at most `count` characters; a negative count means to the end.
std::string_view Substring(std::string_view text, long start, long count);
// Removes leading blanks and tabs.
std::string_view TrimLeft(std::string_view text);
// Removes trailing blanks only; trailing tabs stay.
std::string_view TrimRight(std::string_view text);
// Upper-cases a to z and nothing else, into `out`.
template <std::size_t N>
void UpperCase(std::string_view text, FixedText<N>& out) {
  out.Clear();
  for (char c : text) out.Push(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
}

// Leading blanks, an optional lower-case "0x" prefix, one optional sign, then
// digits up to the first non-digit. 32 bits wide, wrapping silently.
int32_t TextToInteger(std::string_view text);

}  // namespace qlix
