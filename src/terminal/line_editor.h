// The editing of a line as a shell's line does it, for the line mode where
// Qlix reads byte by byte (its own terminal, a test's keys): the cursor
// keys, Home, End, Delete and the terminal's erase, kill, word-erase and
// end-of-input keys edit the line where the cursor is; Up and Down step
// through the entries, replacing the line, as a shell's history does; a
// lone Esc cancels. The echo is what a terminal shows for each edit, wide
// characters in two cells. Pure: bytes in, a line and its echo out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/key_codes.h"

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
  // The longest line kept; what is typed past it is dropped, as a
  // terminal's line discipline does.
  static constexpr std::size_t kLongestLine = 4096;
  // The line a lone Esc gives: the answer that cancels.
  static constexpr std::string_view kEscLine = "\x1b";

  explicit LineEditor(LineEditingKeys keys = {}) : keys_(keys) {}

  // The lines that Up and Down step through (each entry's "2. Print") and
  // the one stepped from first; kept until the next call.
  void OfferSteps(std::vector<std::string> steps, std::size_t from);

  // Takes one byte; appends to `echo` what the terminal shows for it (the
  // line end aside: its bytes are the console's). An LF right after a CR
  // ends nothing, so that CR LF is one line end. Ctrl-H erases as the
  // erase key does; other control characters are dropped unseen.
  Step Feed(unsigned char c, std::string& echo, std::string& line);
  // No more bytes came in time (the Esc delay) or the item ended: a lone
  // Esc cancels (the line is kEscLine), an unfinished sequence is dropped.
  Step Pause(std::string& echo, std::string& line);
  // Whether bytes of a key's sequence wait for the rest of it.
  bool InSequence() const { return !sequence_.empty(); }
  // Whether a byte other than a line end came since the last line.
  bool typing() const { return typing_; }
  // What shows the line again after a question asked anew (a continue):
  // the text typed so far, the cursor where it was.
  std::string Redraw() const;
  // Drops what was half typed (a timeout).
  void DropTyped();

 private:
  void Key(unsigned char c, std::string& echo);
  void SequenceKey(KeyCode key, std::string& echo);
  Step Cancel(std::string& line);
  void Insert(std::string_view character, std::string& echo);
  // Erases the characters from `from` to the cursor, or from the cursor to
  // `to`, with the echo that moves, rewrites and blanks.
  void EraseBefore(std::size_t from, std::string& echo);
  void EraseAfter(std::size_t to, std::string& echo);
  void Replace(std::string_view text, std::string& echo);
  std::size_t Previous(std::size_t at) const;
  std::size_t Next(std::size_t at) const;
  Step EndLine(std::string& line);

  LineEditingKeys keys_;
  std::string typed_;
  std::size_t cursor_ = 0;  // a byte offset into typed_, at a character's start
  std::string sequence_;    // the bytes of a key's sequence so far, from its Esc
  std::string character_;   // the bytes of a UTF-8 character so far
  std::size_t character_length_ = 0;
  std::vector<std::string> steps_;
  std::size_t step_from_ = 0;
  std::size_t step_ = 0;
  bool stepped_ = false;
  bool after_cr_ = false;
  bool typing_ = false;
};

}  // namespace qlix
