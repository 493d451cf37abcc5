#include "platform/consoles/console_line.h"

#include "terminal/reading_order.h"
#include "vocabulary/key_codes.h"

namespace qlix {

void LineConsole::WriteStandardOutput(std::string_view bytes) {
  out_->Flush();
  stdout_->AppendCp437Text(bytes);
  stdout_->Flush();
}

void LineConsole::WriteLine(std::string_view text, bool end_line) {
  if (!end_line) asked_ = true;  // a question: the screen was said with it
  out_->AppendCp437Text(text);
  if (end_line) out_->Append(LineEnd());
  out_->Flush();
}

LineAnswer LineConsole::ReadLine(int timeout_ms) {
  asked_ = true;
  out_->Flush();
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  for (;;) {
    std::string line;
    if (TakeLine(line)) return {LineAnswer::Status::kLine, line};
    if (ended_) {
      if (received_.empty()) return {};
      line.swap(received_);  // the last line, without a line end
      return {LineAnswer::Status::kLine, line};
    }
    switch (WaitAndRead(deadline)) {
      case Wait::kMore: break;
      case Wait::kContinued: return {LineAnswer::Status::kContinued, {}};
      case Wait::kTimedOut:
        DropTypedInput();
        received_.clear();
        return {LineAnswer::Status::kTimedOut, {}};
    }
  }
}

bool LineConsole::TakeLine(std::string& line) {
  std::size_t start = 0;
  if (after_cr_ && !received_.empty()) {
    if (received_[0] == '\n') start = 1;
    after_cr_ = false;
  }
  std::size_t end = received_.find_first_of("\r\n", start);
  if (end == std::string::npos) {
    received_.erase(0, start);
    return false;
  }
  line = received_.substr(start, end - start);
  after_cr_ = received_[end] == '\r';
  received_.erase(0, end + 1);
  return true;
}

uint16_t LineConsole::ReadKey(int timeout_ms) {
  std::string message;
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = shown_.At(shown_.cursor_row % kScreenRows, column);
    message.push_back(cell.drawn && cell.character != 0 ? static_cast<char>(cell.character) : ' ');
  }
  std::size_t first = message.find_first_not_of(' '), last = message.find_last_not_of(' ');
  WriteLine(first == std::string::npos ? "" : message.substr(first, last - first + 1), true);
  WriteLine("Press Enter", true);
  LineAnswer answer = ReadLine(timeout_ms);
  while (answer.status == LineAnswer::Status::kContinued) answer = ReadLine(timeout_ms);
  if (answer.status == LineAnswer::Status::kTimedOut) return key::kNone;
  return answer.status == LineAnswer::Status::kLine ? key::kEnter : key::kEsc;
}

void LineConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!asked_)
    for (const std::string& line : ReadingOrderLines(shown_)) WriteLine(line, true);
  out_->Flush();
  stdout_->Flush();
  RestoreInput();
}

}  // namespace qlix
