// Reads the script as numbered lines: line ends, Ctrl-Z, the 128-character
// cut and the UTF-8 conversion, all while streaming with constant memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "vocabulary/byte_source.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text.h"
#include "vocabulary/text_conversion.h"

namespace qlix {

// The byte that ends the text of a file wherever it stands.
inline constexpr int kCtrlZ = 0x1A;

using Line = LineText;

class ScriptReader {
 public:
  // Lines are read in `code_page` by the rule of ReadsAsUtf8.
  explicit ScriptReader(ByteSource& source, const CodePageTable& code_page = Cp437Page())
      : source_(source), converter_(code_page) {}

  // Whether the end-of-file state is set.
  bool AtEnd() const { return at_end_; }
  // The next line, valid until the next read; false when nothing is left.
  // Throws RuntimeError with the system's error code when reading fails.
  bool ReadLine(std::string_view& line);
  // What the lines up to the start line showed.
  struct StartLine {
    bool found = false;
    bool shell_script = false;  // the file's first line starts with #!
    std::string_view text;      // the start line, valid until the next read
  };
  // Reads lines, counting them, up to and including the first whose first
  // four non-blank characters are PROC in any case. `before`, when given,
  // sees each line before the start line with its number.
  StartLine FindStartLine(
      const std::function<void(std::string_view line, uint64_t number)>& before = {});
  // Closes the script; throws RuntimeError with the system's code on failure.
  void Close();

  // Whether the line last read was longer than a line holds and was cut.
  bool line_cut() const { return line_cut_; }
  // The physical number of the line last read, counted from the first line
  // of the file; wide enough for any file that can be streamed.
  uint64_t line_number() const { return line_number_; }
  // The bytes of the line last read as they stand in the file, before the
  // cut and the conversion, for a finding's column; valid until the next
  // read. A line keeps its first 4096 bytes, wherever it lies in the reads.
  std::string_view raw_line() const { return raw_line_; }
  // The offset in raw_line() of the character at `offset` of the line read.
  std::size_t RawOffset(std::size_t offset) const;

 private:
  static constexpr int kEnd = -1;
  // Kept off the stack, so that a small stack limit cannot be overrun by it.
  static constexpr std::size_t kBufferSize = 65536;
  // A physical line is read as its first this many bytes, the same whether
  // it lies in one buffer or spans refills, so that how the bytes arrive
  // never changes what the line means. It holds 128 characters however they
  // are written: with combining marks, conjoining jamo or hundreds of
  // variation selectors, which are dropped.
  static constexpr std::size_t kRawCapacity = 4096;
  // The UTF-8 byte-order mark, skipped at the very start of the file.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  // The next byte without taking it; kEnd at the end or at a Ctrl-Z.
  int PeekByte() {
    if (position_ == filled_) return PeekAtEdge();
    int c = static_cast<uint8_t>(buffer_[position_]);
    return c == kCtrlZ ? PeekAtEdge() : c;
  }
  // The peek at the end of the buffer or at a Ctrl-Z.
  int PeekAtEdge();
  void Refill();
  void NoteLineEnd();
  bool ReadLineInPieces(std::string_view& line);
  // The line as the program sees it: cut to 128 characters, converted when
  // it holds bytes beyond ASCII.
  std::string_view ConvertLine(std::string_view raw);

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_{new char[kBufferSize]};
  uint64_t line_number_ = 0;
  bool line_cut_ = false;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool drained_ = false;       // the source has no more bytes, or a Ctrl-Z was met
  bool started_ = false;       // the file's first bytes have been read
  bool file_is_utf8_ = false;  // the file starts with a UTF-8 byte-order mark
  bool at_end_ = false;
  bool skip_line_feeds_ = false;  // the last line ended in a CR at the edge of the data read
  // A line that spans a refill of the buffer; off the stack, like the buffer.
  std::unique_ptr<FixedText<kRawCapacity>> raw_{new FixedText<kRawCapacity>};
  std::string converted_;
  std::string_view raw_line_;
  Utf8Validator utf8_;
  TextConverter converter_;
  bool line_converted_ = false;  // the line last read is converter_'s text
};

// The line end that starts at `stop` (a CR or an LF), as far as `end`: a CR
// with every LF after it, or an LF alone (a Unix line end). The one place
// that says what a line end is.
const char* SkipLineEnd(const char* stop, const char* end);

// Whether a line is the start line: its first four non-blank characters are
// PROC, in any case.
bool IsStartLine(std::string_view line);

struct NormalisedLine {
  Line text;                            // comment, trailing blanks and leading blanks removed
  FixedText<kKeywordCapacity> keyword;  // first four characters, upper-cased
};

void Normalise(std::string_view line, NormalisedLine& out);

}  // namespace qlix
