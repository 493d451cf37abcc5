// A run driven by keys written as text (QLIX_KEYS): the real console still
// draws, but every key comes from the items, and time passes only through
// their waits, so that a test of a menu never depends on the keyboard or the
// clock. Whatever is typed on the real device meanwhile is read and dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/console.h"
#include "services/line_device.h"
#include "terminal/key_script.h"
#include "terminal/line_editor.h"
#include "vocabulary/screen.h"

namespace qlix {

class ScriptedConsole : public Console, public LineDevice {
 public:
  // `inner` draws; `lines`, in the line mode, writes the lines. `on_first`
  // runs once, when the first key or line is taken (a keys file gives its
  // line up then); when it returns false, no item is used: the keys read
  // as a keyboard whose input has ended.
  ScriptedConsole(Console& inner, LineDevice* lines, std::vector<ScriptedItem> items,
                  std::function<bool()> on_first = {});
  // Where a Shot item's screenshot goes: the name and the screen last shown.
  using ShotTaker = std::function<void(const std::string& name, const Screen& screen)>;
  void set_shot_taker(ShotTaker take) { take_shot_ = std::move(take); }

  void Show(const Screen& screen) override {
    if (has_shots_) shown_ = screen;
    inner_.Show(screen);
  }
  void EchoText(std::string_view text, int start_row, int end_row) override {
    inner_.EchoText(text, start_row, end_row);
  }
  void WriteStandardOutput(std::string_view bytes) override { inner_.WriteStandardOutput(bytes); }
  bool StandardOutputIsScreen() const override { return inner_.StandardOutputIsScreen(); }
  void Bell() override { inner_.Bell(); }
  // The next key of the items (a Shot item takes its screenshot on the
  // way); key::kNone when a wait longer than
  // `timeout_ms` comes first (the clock moves by the timeout); Esc once the
  // items have run out, as a keyboard whose input has ended.
  KeyCode ReadKey(int timeout_ms) override;
  // The clock that only the waits move.
  int64_t NowMs() const override { return now_ms_; }
  CursorPlace FoundCursor() override { return inner_.FoundCursor(); }
  void Finish() override { inner_.Finish(); }

  // The line mode: the items up to each Enter make one line, edited as a
  // terminal's default keys edit it and echoed after the question; the
  // first key typed stops the timeout, as a person's does.
  void WriteLine(std::string_view text, bool end_line) override {
    if (lines_) lines_->WriteLine(text, end_line);
  }
  LineAnswer ReadLine(int timeout_ms) override;
  void SayKeyWait() override {
    if (lines_) lines_->SayKeyWait();
  }
  const std::vector<CellSpan>& SaidRows() const override {
    static const std::vector<CellSpan> kNone;
    return lines_ ? lines_->SaidRows() : kNone;
  }
  void DropTyped() override { editor_.DropTyped(); }
  void OfferSteps(std::vector<std::string> steps, std::size_t from) override {
    editor_.OfferSteps(std::move(steps), from);
  }

 private:
  // Takes what is left of the current wait within `timeout_ms`, which is
  // left with the time that remains of it; false when the timeout ran out
  // first.
  bool Wait(int& timeout_ms);
  void Start();
  // Reads and drops what the real device has (typed keys, a cursor report).
  void DropDeviceKeys();

  Console& inner_;
  LineDevice* lines_;
  std::vector<ScriptedItem> items_;
  std::size_t next_ = 0;
  int64_t wait_left_ms_ = -1;  // of the wait item being taken, or -1
  int64_t now_ms_ = 0;
  std::function<bool()> on_first_;
  bool started_ = false;
  LineEditor editor_;
  bool has_shots_ = false;
  Screen shown_;  // the screen last shown, kept for the Shot items
  ShotTaker take_shot_;
};

}  // namespace qlix
