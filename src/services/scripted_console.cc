#include "services/scripted_console.h"

#include "terminal/key_decoder.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

constexpr int kMostDropped = 64;  // a device that floods input is left for the next key

KeyCode KeyOf(const std::string& bytes) {
  DecodedKey d = DecodeKey(bytes, {true, true});
  return d.status == DecodeStatus::kKey ? d.key : key::kNone;
}

}  // namespace

ScriptedConsole::ScriptedConsole(Console& inner, LineDevice* lines, std::vector<ScriptedItem> items,
                                 std::function<bool()> on_first)
    : inner_(inner), lines_(lines), items_(std::move(items)), on_first_(std::move(on_first)) {
  for (const ScriptedItem& item : items_) has_shots_ = has_shots_ || item.IsShot();
}

void ScriptedConsole::Start() {
  if (started_) return;
  started_ = true;
  if (on_first_ && !on_first_()) next_ = items_.size();
}

void ScriptedConsole::DropDeviceKeys() {
  for (int i = 0; i < kMostDropped; ++i) {
    KeyCode key = inner_.ReadKey(0);
    if (key == key::kNone || key == key::kEsc) return;  // nothing more, or input ended
  }
}

bool ScriptedConsole::Wait(int& timeout_ms) {
  if (wait_left_ms_ < 0) wait_left_ms_ = items_[next_].wait_ms;
  // The timeout fires when the clock reaches it, before anything after the wait.
  if (timeout_ms >= 0 && wait_left_ms_ >= timeout_ms) {
    now_ms_ += timeout_ms;
    wait_left_ms_ -= timeout_ms;
    if (wait_left_ms_ == 0) {
      wait_left_ms_ = -1;
      ++next_;
    }
    return false;
  }
  now_ms_ += wait_left_ms_;
  if (timeout_ms >= 0) timeout_ms -= static_cast<int>(wait_left_ms_);
  wait_left_ms_ = -1;
  ++next_;
  return true;
}

KeyCode ScriptedConsole::ReadKey(int timeout_ms) {
  Start();
  if (lines_) {  // the line mode waits for a line: an Enter
    LineAnswer answer = ReadLine(timeout_ms);
    return answer.status == LineAnswer::Status::kLine       ? key::kEnter
           : answer.status == LineAnswer::Status::kTimedOut ? key::kNone
                                                            : key::kEsc;
  }
  DropDeviceKeys();
  for (;;) {
    if (next_ == items_.size()) return key::kEsc;  // as a keyboard whose input has ended
    const ScriptedItem& item = items_[next_];
    if (item.IsWait()) {
      if (!Wait(timeout_ms)) return key::kNone;
      continue;
    }
    ++next_;
    if (item.IsShot()) {
      if (take_shot_) take_shot_(item.shot, shown_);
      continue;
    }
    KeyCode key = KeyOf(item.bytes);
    if (key != key::kNone) return key;
  }
}

LineAnswer ScriptedConsole::ReadLine(int timeout_ms) {
  Start();
  std::string line, echo;
  while (next_ < items_.size()) {
    const ScriptedItem& item = items_[next_];
    if (item.IsWait()) {
      if (!Wait(timeout_ms)) return {LineAnswer::Status::kTimedOut, {}};
      continue;
    }
    ++next_;
    if (item.IsShot()) {
      if (take_shot_) take_shot_(item.shot, shown_);
      continue;
    }
    // Each item is a whole key: a lone Esc is one at the item's end.
    LineEditor::Step step = LineEditor::Step::kMore;
    for (std::size_t i = 0; i < item.bytes.size() && step == LineEditor::Step::kMore; ++i)
      step = editor_.Feed(static_cast<unsigned char>(item.bytes[i]), echo, line);
    if (step == LineEditor::Step::kMore && editor_.InSequence()) step = editor_.Pause(echo, line);
    if (step == LineEditor::Step::kLine) {
      if (lines_) lines_->WriteLine(line == LineEditor::kEscLine ? "" : line, true);  // the echo
      return {LineAnswer::Status::kLine, line};
    }
    if (step == LineEditor::Step::kEnded) {
      next_ = items_.size();
      return {};
    }
    if (editor_.typing()) timeout_ms = -1;  // the first key stops the timeout
  }
  return {};  // the items have run out: the input has ended
}

}  // namespace qlix
