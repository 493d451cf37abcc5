// A screen in memory that the checker runs a script's statements on, with
// the interpreter's own statement functions, so that what a write shows
// (where it wraps, whether it scrolls, what a place off the screen does) is
// what the run's write does.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/console.h"
#include "services/run_state.h"

namespace qlix {

// Where the characters of one write went.
struct WriteTrace {
  CursorPlace start;     // the cursor before the write
  int lost = 0;          // characters put off the screen before the first that shows
  int first_shown = -1;  // the first character that shows, -1 when none does
  CursorPlace first_place;
  int wrapped = -1;  // the first character put on a later row than the first shown, or -1
  CursorPlace wrap_place;
  uint64_t scrolls = 0;  // rows the screen scrolled up
  int length = 0;
  bool StartsOnScreen() const { return Screen::OnScreen(start.row, start.column); }
};

class ScratchScreen {
 public:
  ScratchScreen() : services_(console_) {}
  ScratchScreen(const ScratchScreen&) = delete;
  ScratchScreen& operator=(const ScratchScreen&) = delete;

  RunState& services() { return services_; }
  const RunState& services() const { return services_; }
  // Runs `statement`, which writes `text` at the cursor as it stands (an
  // interpreter's statement), and tells where the text went.
  template <typename Statement>
  WriteTrace Trace(std::string_view text, Statement&& statement) {
    WriteTrace trace = Start(text);
    // Most texts start on the screen, hold no control character and end
    // before its right edge: they show where they start, on one row, and
    // nothing of them is judged but where they leave the cursor.
    if (!IsPlain(trace, text)) Replay(text, trace);
    statement();
    return trace;
  }

 private:
  WriteTrace Start(std::string_view text);
  static bool IsPlain(WriteTrace& trace, std::string_view text);
  // Writes the text one character at a time on a copy of the screen, which
  // writes the same as the whole text, to see where each one goes.
  void Replay(std::string_view text, WriteTrace& trace);

  // Shows nothing and gives Esc at once; its standard output is its screen,
  // as a terminal's is.
  class NullConsole : public Console {
   public:
    void Show(const Screen&) override {}
    void WriteStandardOutput(std::string_view) override {}
    bool StandardOutputIsScreen() const override { return true; }
    void Bell() override {}
    KeyCode ReadKey(int) override;
  };

  NullConsole console_;
  RunState services_;
};

}  // namespace qlix
