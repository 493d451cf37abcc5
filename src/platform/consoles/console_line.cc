/*
 * Talks with the person in whole lines. ReadLine alternates between WaitAndRead, which adds bytes
 * to received_ or sets ended_, and TakeLine or EditLine, which cut a line out of those bytes;
 * EditLine serves a console that does its own editing and builds the line in typed_. ReadKey is
 * made from WriteLine and ReadLine: it says the cursor's row and turns the answer into a key code.
 * Finish says what is left of the last shown screen unless a question was asked, then restores the
 * input's modes.
 */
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

LineAnswer LineConsole::ReadLine(int timeout_ms) {
  out_->Flush();
  Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  typing_ = false;
  // Bytes already received are tried before any wait, so a line sent ahead is taken even with a
  // timeout of 0, and lines received before the end of input are still delivered.
  for (;;) {
    std::string line;
    if (editing_.own ? EditLine(line) : TakeLine(line)) {
      if (!input_is_terminal_) WriteLine("", true);  // nothing echoed it: the reply starts a line
      return {LineAnswer::Status::kLine, TextOfBytes(line)};
    }
    if (ended_) {
      // Without own editing, an unfinished tail counts as a last line; the swap empties received_,
      // so the next call reports kEnded.
      if (editing_.own || received_.empty()) return {};
      line.swap(received_);  // the last line, without a line end
      return {LineAnswer::Status::kLine, TextOfBytes(line.substr(0, kLongestLine))};
    }
    // The first key typed stops the countdown: the person takes the time they need.
    if (typing_) deadline = Deadline::Never();
    switch (WaitAndRead(deadline)) {
      case Wait::kMore: break;
      case Wait::kContinued: return {LineAnswer::Status::kContinued, {}};
      case Wait::kTimedOut:
        DropTypedInput();
        received_.clear();
        typed_.clear();
        // Must go back with received_: left at 5, the next search would start past the line end in
        // "ab\n".
        scanned_ = 0;
        return {LineAnswer::Status::kTimedOut, {}};
    }
  }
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

void LineConsole::Echo(std::string_view bytes) {
  if (!editing_.echo) return;
  out_->Append(bytes);
  out_->Flush();
}

bool LineConsole::EditLine(std::string& line) {
  std::size_t used = 0;
  // Removes one character, not one byte: for C3 A9 the continuation byte A9 goes first, then C3,
  // with one step back on the screen. An empty line returns early, so the question before it is
  // not rubbed out.
  auto erase_one = [&] {
    if (typed_.empty()) return;
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
      typed_.pop_back();  // the continuation bytes of a UTF-8 character
    if (!typed_.empty()) typed_.pop_back();
    Echo("\b \b");
  };
  while (used < received_.size()) {
    auto c = static_cast<unsigned char>(received_[used++]);
    if (c == '\n' && after_cr_) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      line.swap(typed_);
      typed_.clear();
      // Bytes after the line end stay for the next question.
      received_.erase(0, used);
      Echo(LineEnd());
      return true;
    }
    typing_ = true;
    // The end key counts as the end of input just while the line is empty.
    if (c == editing_.end && typed_.empty()) {
      ended_ = true;
      break;
    }
    // Word erase takes trailing blanks and then the word: "one two  " becomes "one ".
    if (c == editing_.erase || c == 0x08 || c == 0x7F) {
      erase_one();
    } else if (c == editing_.kill) {
      while (!typed_.empty()) erase_one();
    } else if (c == editing_.word_erase) {
      while (!typed_.empty() && typed_.back() == ' ') erase_one();
      while (!typed_.empty() && typed_.back() != ' ') erase_one();
    } else if (typed_.size() < kLongestLine) {
      typed_.push_back(static_cast<char>(c));
      // Control bytes join the line without an echo, so they do not act on the terminal.
      if (c >= 0x20) Echo(std::string_view(received_).substr(used - 1, 1));
    }
  }
  received_.erase(0, used);
  return false;
}

KeyCode LineConsole::ReadKey(int timeout_ms) {
  std::string message;
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = shown_.At(shown_.cursor_row % kScreenRows, column);
    if (cell.half == CellHalf::kRight) continue;  // its left half holds the character
    char encoded[4];
    // An undrawn or zero cell becomes a blank, which keeps the gaps between words.
    message.append(encoded, cell.drawn && cell.character != 0 ? EncodeUtf8(cell.character, encoded)
                                                              : EncodeUtf8(U' ', encoded));
  }
  std::size_t first = message.find_first_not_of(' '), last = message.find_last_not_of(' ');
  WriteLine(first == std::string::npos ? "" : message.substr(first, last - first + 1), true);
  if (shown_.cursor_row < kScreenRows)
    spoken_.push_back({shown_.cursor_row, 0, shown_.cursor_column});
  WriteLine("Press Enter", true);
  // A continue after a stop asks again with the full timeout.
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
