// The device that shows the screen model and gives key presses. Abstract so
// that tests run scripts in memory; the real ones draw on a terminal, write
// plain text, or use the Windows console. The interpreter never knows which.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vocabulary/deadline.h"
#include "vocabulary/screen.h"

namespace qlix {

// A line that the person typed, in line mode.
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

struct CursorPlace {
  uint8_t row = 0;
  uint8_t column = 0;
};

class Console {
 public:
  virtual ~Console() = default;

  // Brings the device up to date with the model. Called before every key
  // wait, before the bell and at exit. A console keeps what it needs of the
  // screen itself (a copy, the clear and scroll counters it last saw): the
  // screen may change or go away after the call.
  virtual void Show(const Screen& screen) = 0;
  // The bytes that a script writes on the screen, in order, with the screen
  // rows on which the write started and ended. Only a console without a
  // screen of its own (plain text) passes them on.
  virtual void EchoText(std::string_view text, int start_row, int end_row) {
    (void)text;
    (void)start_row;
    (void)end_row;
  }
  // Where the menu's highlighted entry stands now, so that a console without
  // colour can make it stand apart; the model is drawn as it is.
  virtual void SetHighlight(const Highlight& highlight) { (void)highlight; }
  // Bytes for standard output: the DOS output path and run-time messages.
  virtual void WriteStandardOutput(std::string_view bytes) = 0;
  // Whether standard output lands on this console's own screen, in which case
  // the DOS output path draws on the model instead.
  virtual bool StandardOutputIsScreen() const { return false; }
  virtual void Bell() = 0;
  // Waits for a key press and gives its key code; Esc once input has ended.
  // With a `timeout_ms` of 0 or more, gives key::kNone when no key came in
  // that time.
  virtual uint16_t ReadKey(int timeout_ms) = 0;
  // Milliseconds on a clock that only goes forward; the timeouts count on it.
  virtual int64_t NowMs() const {
    return SteadyNowMs();
  }
  // Where the cursor stood when the program started, in model coordinates.
  virtual CursorPlace FoundCursor() { return {}; }
  // Everything pending goes out; called once at the end of the run.
  virtual void Finish() {}

  // Line mode, for screen readers and dumb terminals: nothing is drawn, the
  // menu is written and answered in lines. Only a line console says yes.
  virtual bool SpeaksInLines() const { return false; }
  // Writes text in code page 437, and a line end after it unless the text
  // is a question that the answer follows on the same line.
  virtual void WriteLine(std::string_view text, bool end_line = true) {
    (void)text;
    (void)end_line;
  }
  // Waits up to `timeout_ms` (-1: for ever) for a line.
  virtual LineAnswer ReadLine(int timeout_ms) {
    (void)timeout_ms;
    return {};
  }
  // How the person cancels a question by ending the input.
  virtual std::string_view EndOfInputKey() const { return "Ctrl-D"; }
};

}  // namespace qlix
