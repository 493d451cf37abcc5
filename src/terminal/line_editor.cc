/*
 * Edits one line of input as its bytes arrive and appends to `echo` the bytes that show each
 * change on a terminal. Feed gathers escape sequences and UTF-8 characters until they are whole,
 * then passes them to SequenceKey, Insert or Key, which change typed_ and cursor_; Enter hands the
 * line over through EndLine. cursor_ is a byte offset, while the echo moves in cells, so widths
 * are measured with CellsOf. The caller has to use Pause when input stops, because a lone Esc
 * cannot be told from the start of a sequence before then.
 */
#include "terminal/line_editor.h"

#include "terminal/key_decoder.h"
#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

constexpr unsigned char kEscByte = 0x1B;

// The cells a terminal gives the characters of `text`.
std::size_t CellsOf(std::string_view text) {
  std::size_t cells = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCharacter(text, i);
    // Combining marks and variation selectors share the cell of the character before them: an e
    // followed by U+0301 counts as the e alone.
    if (!IsVariationSelector(c) && CombiningClass(c) == 0)
      cells += static_cast<std::size_t>(CellWidth(c));
  }
  return cells;
}

// A backspace moves the terminal's cursor one cell left and erases nothing, so a character two
// cells wide needs two.
void Back(std::size_t cells, std::string& echo) { echo.append(cells, '\b'); }

}  // namespace

void LineEditor::OfferSteps(std::vector<std::string> steps, std::size_t from) {
  steps_ = std::move(steps);
  step_from_ = from;
  // Makes the next Up or Down start from `from` again, not from a place in the former list.
  stepped_ = false;
}

std::size_t LineEditor::Previous(std::size_t at) const {
  if (at == 0) return 0;
  // Steps back over continuation bytes to the lead byte: in "aé" (61h C3h A9h), 3 gives 1.
  --at;
  while (at > 0 && (static_cast<unsigned char>(typed_[at]) & 0xC0) == 0x80) --at;
  return at;
}

std::size_t LineEditor::Next(std::size_t at) const {
  // At the end the place stays as it is, so Delete there finds nothing to erase.
  if (at >= typed_.size()) return typed_.size();
  ++at;
  while (at < typed_.size() && (static_cast<unsigned char>(typed_[at]) & 0xC0) == 0x80) ++at;
  return at;
}

void LineEditor::Insert(std::string_view character, std::string& echo) {
  // A character that does not fit is dropped whole and not echoed.
  if (typed_.size() + character.size() > kLongestLine) return;
  typed_.insert(cursor_, character);
  cursor_ += character.size();
  std::string_view rest = std::string_view(typed_).substr(cursor_);
  // The text after the cursor is written again one place further on, then stepped back over.
  // Typing X between a and b echoes X, b and one backspace.
  echo.append(character).append(rest);
  Back(CellsOf(rest), echo);
}

void LineEditor::EraseBefore(std::size_t from, std::string& echo) {
  if (from >= cursor_) return;
  // Measured before the erase, while the characters are still there to measure.
  std::size_t gone = CellsOf(std::string_view(typed_).substr(from, cursor_ - from));
  typed_.erase(from, cursor_ - from);
  cursor_ = from;
  std::string_view rest = std::string_view(typed_).substr(cursor_);
  Back(gone, echo);
  // The rest moves left over the gap and blanks cover the cells it leaves. Erasing b from "abc"
  // with the cursor after b echoes a backspace, c, a blank and two backspaces.
  echo.append(rest).append(gone, ' ');
  Back(CellsOf(rest) + gone, echo);
}

void LineEditor::EraseAfter(std::size_t to, std::string& echo) {
  if (to <= cursor_) return;
  std::size_t gone = CellsOf(std::string_view(typed_).substr(cursor_, to - cursor_));
  typed_.erase(cursor_, to - cursor_);
  std::string_view rest = std::string_view(typed_).substr(cursor_);
  // The cursor already stands where the gap begins, so unlike EraseBefore this needs no backspaces
  // first.
  echo.append(rest).append(gone, ' ');
  Back(CellsOf(rest) + gone, echo);
}

void LineEditor::Replace(std::string_view text, std::string& echo) {
  cursor_ = typed_.size();
  EraseBefore(0, echo);
  Insert(text.substr(0, kLongestLine), echo);
}

void LineEditor::SequenceKey(KeyCode key, std::string& echo) {
  switch (key) {
    case key::kLeft:
      if (cursor_ > 0) {
        std::size_t to = Previous(cursor_);
        Back(CellsOf(std::string_view(typed_).substr(to, cursor_ - to)), echo);
        cursor_ = to;
      }
      break;
    case key::kRight:
      if (cursor_ < typed_.size()) {
        std::size_t to = Next(cursor_);
        // Writing the character again moves the terminal's cursor over it without changing what is
        // shown.
        echo.append(typed_, cursor_, to - cursor_);
        cursor_ = to;
      }
      break;
    case key::kHome:
      Back(CellsOf(std::string_view(typed_).substr(0, cursor_)), echo);
      cursor_ = 0;
      break;
    case key::kEnd:
      echo.append(typed_, cursor_, std::string::npos);
      cursor_ = typed_.size();
      break;
    case key::kDelete: EraseAfter(Next(cursor_), echo); break;
    case key::kUp:
    case key::kDown: {
      // The first step goes from the entry offered, and never past the ends.
      bool down = key == key::kDown;
      std::size_t at = stepped_ ? step_ : step_from_;
      // The start may be one past the last entry: with three steps and a start of 3, Up takes
      // entry 2 and Down does nothing. An empty list stops both.
      if (down ? at + 1 >= steps_.size() : at == 0 || at > steps_.size()) break;
      step_ = down ? at + 1 : at - 1;
      stepped_ = true;
      // steps_ keeps its own text, so edits made to an entry are gone once another step replaces
      // it.
      Replace(steps_[step_], echo);
      break;
    }
    default: break;  // any other key: dropped unseen
  }
}

void LineEditor::Key(unsigned char c, std::string& echo) {
  // The editing keys are tested before printable characters, so a printable one set in keys_ edits
  // instead of being typed. Backspace and DEL erase whatever keys_ holds.
  if (c == keys_.erase || c == 0x08 || c == 0x7F) {
    EraseBefore(Previous(cursor_), echo);
  } else if (c == keys_.kill) {
    EraseBefore(0, echo);
  } else if (c == keys_.word_erase) {
    // Blanks before the cursor go first, then the word before them: "ab cd  " becomes "ab ".
    std::size_t from = cursor_;
    while (from > 0 && typed_[from - 1] == ' ') --from;
    while (from > 0 && typed_[from - 1] != ' ') from = Previous(from);
    EraseBefore(from, echo);
  } else if (c >= 0x20) {
    const char byte = static_cast<char>(c);
    Insert(std::string_view(&byte, 1), echo);
  }  // any other control character: neither kept nor shown
}

LineEditor::Step LineEditor::EndLine(std::string& line) {
  // The swap leaves the caller's former text in typed_, so it must be cleared for the next line.
  line.swap(typed_);
  typed_.clear();
  cursor_ = 0;
  typing_ = false;
  stepped_ = false;
  return Step::kLine;
}

LineEditor::Step LineEditor::Feed(unsigned char c, std::string& echo, std::string& line) {
  // CR has already ended the line, so the LF of a CR LF pair must not end a second, empty one.
  if (c == '\n' && after_cr_) {
    after_cr_ = false;
    return Step::kMore;
  }
  after_cr_ = c == '\r';
  if (!sequence_.empty() || c == kEscByte) {
    typing_ = true;
    sequence_.push_back(static_cast<char>(c));
    // Decoded as not paused, so a lone Esc asks for more bytes and waits for the next byte or for
    // Pause.
    DecodedKey decoded = DecodeKey(sequence_, {true, false});
    if (decoded.status == DecodeStatus::kNeedMore) return Step::kMore;
    std::string rest = sequence_.substr(decoded.consumed);
    // Must come before the leftover bytes are fed again, or Feed would add them to the old
    // sequence. After Esc [ and CR, the decoder drops the first two bytes and the CR then ends the
    // line.
    sequence_.clear();
    // An Esc that another key followed at once is a lone Esc: it cancels.
    if (decoded.status == DecodeStatus::kKey && decoded.key == key::kEsc) return Cancel(line);
    if (decoded.status == DecodeStatus::kKey) SequenceKey(decoded.key, echo);
    Step step = Step::kMore;  // what followed a sequence that made no key
    for (std::size_t i = 0; i < rest.size() && step == Step::kMore; ++i)
      step = Feed(static_cast<unsigned char>(rest[i]), echo, line);
    return step;
  }
  if (c == '\r' || c == '\n') return EndLine(line);
  typing_ = true;
  // The end key ends the input only on an empty line; otherwise it is ignored.
  if (c == keys_.end) return typed_.empty() ? Step::kEnded : Step::kMore;
  // A UTF-8 character is one edit, however many bytes it takes; a byte
  // that starts none stands alone.
  if (!character_.empty() && (c & 0xC0) == 0x80) {
    character_.push_back(static_cast<char>(c));
    if (character_.size() == character_length_) {
      Insert(character_, echo);
      character_.clear();
    }
    return Step::kMore;
  }
  // Any byte that does not continue a character drops the unfinished one.
  character_.clear();
  // Only C2h to F4h can start a UTF-8 character of several bytes; C3h, for example, waits for one
  // more.
  if (c >= 0xC2 && c <= 0xF4) {
    character_.assign(1, static_cast<char>(c));
    character_length_ = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    return Step::kMore;
  }
  Key(c, echo);
  return Step::kMore;
}

LineEditor::Step LineEditor::Cancel(std::string& line) {
  // The typed text is given up for the Esc mark, by which the caller tells a cancelled line from
  // an empty one.
  typed_.assign(1, kEscLine[0]);
  return EndLine(line);
}

LineEditor::Step LineEditor::Pause(std::string&, std::string& line) {
  if (sequence_.empty()) return Step::kMore;
  // Noted before the sequence is cleared: Esc alone cancels the line, while Esc [ is forgotten and
  // the line stays.
  bool lone_esc = sequence_.size() == 1;
  sequence_.clear();
  return lone_esc ? Cancel(line) : Step::kMore;  // an unfinished sequence: dropped
}

std::string LineEditor::Redraw() const {
  std::string echo = typed_;
  // The whole line is written from where the terminal's cursor stands, then stepped back to the
  // place of cursor_.
  Back(CellsOf(std::string_view(typed_).substr(cursor_)), echo);
  return echo;
}

void LineEditor::DropTyped() {
  // after_cr_ is left alone, so an LF still to come after a CR is ignored even now.
  typed_.clear();
  cursor_ = 0;
  sequence_.clear();
  character_.clear();
  typing_ = false;
}

}  // namespace qlix
