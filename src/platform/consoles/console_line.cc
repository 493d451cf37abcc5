#include "platform/consoles/console_line.h"

#include <algorithm>

#include "terminal/reading_order.h"
#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/text_conversion.h"

namespace qlix {

void LineConsole::WriteStandardOutput(std::string_view bytes) {
  // Buffered lines go out first, so that both streams keep their order where they share a
  // terminal.
  out_->Flush();
  stdout_->AppendScreenText(bytes);
  stdout_->Flush();
  // Empty text leaves the flag alone; with shared output, "Name:" leaves the line open and
  // "Done\n" closes it.
  if (!bytes.empty()) stdout_line_open_ = stdout_shares_lines_ && bytes.back() != '\n';
}

void LineConsole::WriteLine(std::string_view text, bool end_line) {
  if (!end_line) asked_ = true;  // a question: the screen was said with it
  if (stdout_line_open_) out_->Append(LineEnd());
  stdout_line_open_ = false;
  out_->AppendScreenText(text);
  if (end_line) out_->Append(LineEnd());
  out_->Flush();
}

std::string LineConsole::AnswerOf(const std::string& line) const {
  return answers_in_code_page_ ? TextOfBytes(line, *out_->code_page) : line;
}

LineAnswer LineConsole::ReadLine(int timeout_ms) {
  // What was typed before a question was asked again (a continue) shows again after it.
  if (own_editing_) Echo(editor_.Redraw());
  out_->Flush();
  Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  typing_ = false;
  for (;;) {
    std::string line;
    if (own_editing_ ? EditLine(line) : TakeLine(line)) {
      if (!input_is_terminal_) WriteLine("", true);  // nothing echoed it: the reply starts a line
      return {LineAnswer::Status::kLine, AnswerOf(line)};
    }
    if (ended_) {
      if (own_editing_ || received_.empty()) return {};
      line.swap(received_);  // the last line, without a line end
      return {LineAnswer::Status::kLine, AnswerOf(line.substr(0, kLongestLine))};
    }
    // The first key typed stops the countdown: the person takes the time they need.
    if (typing_) deadline = Deadline::Never();
    // A lone Esc waits as long as the full screen's does for the rest of a sequence.
    const bool in_sequence = own_editing_ && editor_.InSequence();
    switch (WaitAndRead(in_sequence ? Deadline::After(SteadyNowMs(), esc_timeout_ms_) : deadline)) {
      case Wait::kMore: break;
      case Wait::kContinued: return {LineAnswer::Status::kContinued, {}};
      case Wait::kTimedOut:
        if (!in_sequence) return {LineAnswer::Status::kTimedOut, {}};
        if (PauseLine(line)) return {LineAnswer::Status::kLine, line};
        break;
    }
  }
}

bool LineConsole::PauseLine(std::string& line) {
  std::string echo;
  LineEditor::Step step = editor_.Pause(echo, line);
  Echo(echo);
  if (step != LineEditor::Step::kLine) return false;
  Echo(LineEnd());
  return true;
}

// Looks for a line end only in what came since the last look, so that a
// long line costs time in its length.
bool LineConsole::TakeLine(std::string& line) {
  // In "a\r\nb" the CR ends "a"; the LF left in front is skipped on the next call, or it would
  // give an empty line.
  std::size_t start = 0;
  if (after_cr_ && !received_.empty()) {
    if (received_[0] == '\n') start = 1;
    after_cr_ = false;
  }
  std::size_t end = received_.find_first_of("\r\n", std::max(start, scanned_));
  if (end == std::string::npos) {
    received_.erase(0, start);
    if (received_.size() > kLongestLine) {  // the rest up to the line end is dropped
      received_.resize(kLongestLine);
      overlong_ = true;
    }
    scanned_ = received_.size();
    if (!received_.empty()) typing_ = true;
    return false;
  }
  line = received_.substr(start, std::min(end - start, kLongestLine));
  after_cr_ = received_[end] == '\r';
  received_.erase(0, end + 1);
  scanned_ = 0;
  overlong_ = false;
  return true;
}

void LineConsole::DropTyped() {
  DropTypedInput();
  received_.clear();
  editor_.DropTyped();
  scanned_ = 0;
}

void LineConsole::Echo(std::string_view bytes) {
  if (!echo_ || bytes.empty()) return;
  if (answers_in_code_page_) {
    out_->AppendScreenText(bytes);  // the Windows console's code page
  } else {
    out_->Append(bytes);
  }
  out_->Flush();
}

bool LineConsole::EditLine(std::string& line) {
  std::size_t used = 0;
  std::string echo;
  LineEditor::Step step = LineEditor::Step::kMore;
  while (used < received_.size() && step == LineEditor::Step::kMore)
    step = editor_.Feed(static_cast<unsigned char>(received_[used++]), echo, line);
  received_.erase(0, used);
  Echo(echo);
  if (editor_.typing()) typing_ = true;
  if (step == LineEditor::Step::kEnded) ended_ = true;
  if (step != LineEditor::Step::kLine) return false;
  Echo(LineEnd());
  return true;
}

void LineConsole::SayKeyWait() {
  std::string message;
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = shown_.At(shown_.cursor_row % kScreenRows, column);
    if (cell.half == CellHalf::kRight) continue;  // its left half holds the character
    char encoded[4];
    message.append(encoded, cell.drawn && cell.character != 0 ? EncodeUtf8(cell.character, encoded)
                                                              : EncodeUtf8(U' ', encoded));
  }
  std::size_t first = message.find_first_not_of(' '), last = message.find_last_not_of(' ');
  WriteLine(first == std::string::npos ? "" : message.substr(first, last - first + 1), true);
  if (shown_.cursor_row < kScreenRows)
    spoken_.push_back({shown_.cursor_row, 0, shown_.cursor_column});
  WriteLine("Press Enter", true);
}

KeyCode LineConsole::ReadKey(int timeout_ms) {
  LineAnswer answer = ReadLine(timeout_ms);
  while (answer.status == LineAnswer::Status::kContinued) answer = ReadLine(timeout_ms);
  if (answer.status == LineAnswer::Status::kTimedOut) return key::kNone;
  return answer.status == LineAnswer::Status::kLine ? key::kEnter : key::kEsc;
}

void LineConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  // ReadKey's own lines do not set asked_, so after a key wait the other rows are still said here,
  // without those in spoken_.
  if (!asked_)
    for (const std::string& line : ReadingOrderLines(shown_, spoken_)) WriteLine(line, true);
  out_->Flush();
  stdout_->Flush();
  RestoreInput();
}

}  // namespace qlix
