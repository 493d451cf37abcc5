// The line mode's device, for screen readers, braille displays and dumb
// terminals: the menu is written and answered in lines, and nothing is
// drawn. Only the line console is one; a run without it has none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/reading_order.h"

namespace qlix {

// A line that the person typed.
struct LineAnswer {
  enum class Status {
    kLine,       // `text` holds the line, without its line end
    kEnded,      // no more input will come
    kTimedOut,   // no line came in the time given; what was half typed is dropped
    kContinued,  // the process was continued after a stop: no line yet
  };
  Status status = Status::kEnded;
  std::string text;
};

class LineDevice {
 public:
  virtual ~LineDevice() = default;
  // Writes a text (UTF-8), and a line end after it unless the text
  // is a question that the answer follows on the same line.
  virtual void WriteLine(std::string_view text, bool end_line = true) = 0;
  // Waits up to `timeout_ms` (-1: for ever) for a line. A timeout keeps
  // what was typed, for a wait that goes on (a countdown read a second at
  // a time); DropTyped drops it when the time to answer is up.
  virtual LineAnswer ReadLine(int timeout_ms) = 0;
  virtual void DropTyped() = 0;
  // The lines that Up and Down step through while a line is typed (each
  // entry's "2. Print"), from the one at `from`; a device that reads whole
  // lines ignores them.
  virtual void OfferSteps(std::vector<std::string> steps, std::size_t from) = 0;
  // Says what a wait for a key waits on: the screen's cursor row, whole, and
  // "Press Enter"; the line read next answers it. The row said is kept, the
  // one record of what was said, so that no later reading says it again.
  virtual void SayKeyWait() = 0;
  virtual const std::vector<CellSpan>& SaidRows() const = 0;
};

}  // namespace qlix
