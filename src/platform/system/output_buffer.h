// Output collected in memory and written to a file descriptor in one go at
// the defined moments. Write errors (a closed pipe, a full disk) drop the
// output and are never fatal.
#pragma once

#include <cstring>
#include <string_view>

namespace qlix {

struct CodePageTable;

class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  ~OutputBuffer() { Flush(); }

  void Append(std::string_view bytes) {
    if (bytes.size() <= kCapacity - used_) {
      std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return;
    }
    AppendInPieces(bytes);
  }
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
  // The program's text (UTF-8) in the form this system's standard output
  // takes: on POSIX UTF-8; on Windows bytes in `code_page`, the code page the
  // scripts are read in, so that a byte script's bytes go out as they came.
  void AppendScreenText(std::string_view bytes);
  // Writes everything pending, looping on partial writes and interruptions.
  void Flush();

  // For text bound for a terminal: every byte below 20h but CR, LF, BEL and
  // TAB, and 7Fh, goes as its glyph, so that no script byte acts as a control.
  bool controls_as_glyphs = false;
  // For text bound for a terminal whose charset is 7-bit: every character
  // beyond ASCII (and every control glyph) as its nearest ASCII character,
  // a wide one as two.
  bool seven_bit = false;
  const CodePageTable* code_page = nullptr;  // Windows: null for code page 437

 private:
  // Long output without a key wait (a big script to a pipe) goes out in
  // pieces of this size, so that memory does not grow with it.
  static constexpr std::size_t kCapacity = 64 * 1024;

  void AppendInPieces(std::string_view bytes);
  // Writes some of the bytes: how many, or a negative number on an error
  // (after an interruption, zero). The one system call, per platform.
  long WriteSome(const char* bytes, std::size_t size);

  int fd_;
  char buffer_[kCapacity];
  std::size_t used_ = 0;
  bool failed_ = false;  // after a write error nothing more is sent
};

}  // namespace qlix
