// The device that shows the screen model and gives key presses. Abstract so
// that tests run scripts in memory; the real ones draw on a terminal, write
// plain text, or use the Windows console. The interpreter never knows which.
#pragma once

#include <cstdint>
#include <string_view>

#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/screen.h"

namespace qlix {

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
  // Bytes for standard output: the DOS output path and run-time messages.
  virtual void WriteStandardOutput(std::string_view bytes) = 0;
  // Whether standard output lands on this console's own screen, in which case
  // the DOS output path draws on the model instead.
  virtual bool StandardOutputIsScreen() const { return false; }
  virtual void Bell() = 0;
  // Waits for a key press and gives its key code; Esc once input has ended.
  // With a `timeout_ms` of 0 or more, gives key::kNone when no key came in
  // that time.
  virtual KeyCode ReadKey(int timeout_ms) = 0;
  // Milliseconds on a clock that only goes forward; the timeouts count on it.
  virtual int64_t NowMs() const { return SteadyNowMs(); }
  // Where the cursor stood when the program started, in model coordinates.
  virtual CursorPlace FoundCursor() { return {}; }
  // Everything pending goes out; called once at the end of the run.
  virtual void Finish() {}
};

}  // namespace qlix
