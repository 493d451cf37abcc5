// A console in memory, for tests: it keeps what was shown, the bells, what
// went to standard output and the echoed text, and serves keys given by the
// test (Esc once they have run out, as a keyboard whose input has ended).
// As the line device of a run (RunState::lines) it keeps the lines written
// and serves the answers given.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/console.h"
#include "services/line_device.h"
#include "vocabulary/key_codes.h"

namespace qlix {

class MemoryConsole : public Console, public LineDevice {
 public:
  void Show(const Screen& screen) override {
    shown = screen;
    ++shows;
  }
  void EchoText(std::string_view text, int, int) override { echoed.append(text); }
  void WriteStandardOutput(std::string_view bytes) override { standard_output.append(bytes); }
  bool StandardOutputIsScreen() const override { return standard_output_is_screen; }
  void Bell() override { ++bells; }
  // The clock is fake: it moves only by the idle time before each key.
  KeyCode ReadKey(int timeout_ms) override {
    ++keys_read;
    screens_at_key.push_back(shown);
    if (keys.empty()) return key::kEsc;
    if (!PassIdleTime(timeout_ms)) return key::kNone;
    KeyCode key = keys.front();
    keys.pop_front();
    return key;
  }
  int64_t NowMs() const override { return now_ms; }
  void WriteLine(std::string_view text, bool end_line) override {
    written_lines.push_back(std::string(text) + (end_line ? "" : "|"));  // | marks a question
  }
  // Answers as the keys are served: the idle time first, and the end of
  // the answers as the end of input.
  LineAnswer ReadLine(int timeout_ms) override {
    ++lines_read;
    if (answers.empty()) return {};
    if (!PassIdleTime(timeout_ms)) return {LineAnswer::Status::kTimedOut, {}};
    LineAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void SayKeyWait() override {
    if (shown.cursor_row < kScreenRows) said.push_back({shown.cursor_row, 0, shown.cursor_column});
  }
  const std::vector<CellSpan>& SaidRows() const override { return said; }
  void DropTyped() override { ++drops; }
  void OfferSteps(std::vector<std::string> offered, std::size_t) override { steps = offered; }
  CursorPlace FoundCursor() override {
    ++cursor_queries;
    return found_cursor;
  }

  // The fake clock moves by the idle time before the next key or answer:
  // false, with the clock moved by the timeout, when it runs out first.
  bool PassIdleTime(int timeout_ms) {
    int idle = idle_ms.empty() ? 0 : idle_ms.front();
    if (timeout_ms >= 0 && idle > timeout_ms) {
      now_ms += timeout_ms;
      idle_ms.front() -= timeout_ms;
      return false;
    }
    now_ms += idle;
    if (!idle_ms.empty()) idle_ms.pop_front();
    return true;
  }

  // Given by the test.
  std::deque<KeyCode> keys;
  std::deque<int> idle_ms;  // how long no key comes before each of `keys`
  CursorPlace found_cursor;
  bool standard_output_is_screen = false;
  std::deque<LineAnswer> answers;  // in line mode, before each of which `idle_ms` passes

  // Seen by the test.
  Screen shown;
  std::vector<Screen> screens_at_key;  // what was shown at each key wait
  int shows = 0;
  int bells = 0;
  int keys_read = 0;
  int cursor_queries = 0;
  int lines_read = 0;
  int drops = 0;                   // DropTyped calls: a time to answer that ran out
  std::vector<std::string> steps;  // the lines last offered for stepping
  std::vector<CellSpan> said;      // the rows said at key waits
  std::vector<std::string> written_lines;
  int64_t now_ms = 0;
  std::string standard_output;
  std::string echoed;
};

}  // namespace qlix
