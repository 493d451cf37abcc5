// The line mode's device, for screen readers, braille displays and dumb
// terminals: the menu is written and answered in lines, and nothing is
// drawn. Only the line console is one; a run without it has none.
#pragma once

#include <string>
#include <string_view>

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
  // Writes text in code page 437, and a line end after it unless the text
  // is a question that the answer follows on the same line.
  virtual void WriteLine(std::string_view text, bool end_line = true) = 0;
  // Waits up to `timeout_ms` (-1: for ever) for a line.
  virtual LineAnswer ReadLine(int timeout_ms) = 0;
};

}  // namespace qlix
