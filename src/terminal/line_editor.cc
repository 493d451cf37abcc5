#include "terminal/line_editor.h"

namespace qlix {

void LineEditor::EraseOne(std::string& echo) {
  if (typed_.empty()) return;
  while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
    typed_.pop_back();  // the continuation bytes of a UTF-8 character
  if (!typed_.empty()) typed_.pop_back();
  echo += "\b \b";
}

LineEditor::Step LineEditor::Feed(unsigned char c, std::string& echo, std::string& line) {
  if (c == '\n' && after_cr_) {
    after_cr_ = false;
    return Step::kMore;
  }
  after_cr_ = c == '\r';
  if (c == '\r' || c == '\n') {
    line.swap(typed_);
    typed_.clear();
    typing_ = false;
    return Step::kLine;
  }
  typing_ = true;
  if (c == keys_.end && typed_.empty()) return Step::kEnded;
  if (c == keys_.erase || c == 0x08 || c == 0x7F) {
    EraseOne(echo);
  } else if (c == keys_.kill) {
    while (!typed_.empty()) EraseOne(echo);
  } else if (c == keys_.word_erase) {
    while (!typed_.empty() && typed_.back() == ' ') EraseOne(echo);
    while (!typed_.empty() && typed_.back() != ' ') EraseOne(echo);
  } else if (typed_.size() < kLongestLine) {
    typed_.push_back(static_cast<char>(c));
    if (c >= 0x20) echo.push_back(static_cast<char>(c));
  }
  return Step::kMore;
}

}  // namespace qlix
