// The editing of a line as a terminal's line discipline does it, for the
// line mode where Qlix reads byte by byte (its own terminal, a test's keys):
// erase, kill, word erase and end of input, with the echo a terminal would
// show. Pure: bytes in, a line out.
#pragma once

#include <cstddef>
#include <string>

namespace qlix {

// The editing keys, as a terminal's modes name them (these are the defaults).
struct LineEditingKeys {
  unsigned char erase = 0x7F, kill = 0x15, word_erase = 0x17, end = 0x04;
};

class LineEditor {
 public:
  enum class Step {
    kMore,   // the line goes on
    kLine,   // a line end came: the line is in `line`
    kEnded,  // end of input on an empty line
  };
  // The longest line kept; the rest up to its end is dropped, as a
  // terminal's line discipline does.
  static constexpr std::size_t kLongestLine = 4096;

  explicit LineEditor(LineEditingKeys keys = {}) : keys_(keys) {}

  // Takes one byte; appends to `echo` what the terminal shows for it (the
  // line end aside: its bytes are the console's). An LF right after a CR
  // ends nothing, so that CR LF is one line end. Ctrl-H erases as the erase
  // key does.
  Step Feed(unsigned char c, std::string& echo, std::string& line);
  // Whether a byte other than a line end came since the last line.
  bool typing() const { return typing_; }
  // Drops what was half typed (a timeout, a new question).
  void DropTyped() {
    typed_.clear();
    typing_ = false;
  }

 private:
  void EraseOne(std::string& echo);

  LineEditingKeys keys_;
  std::string typed_;
  bool after_cr_ = false;
  bool typing_ = false;
};

}  // namespace qlix
