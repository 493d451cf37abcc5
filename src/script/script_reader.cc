#include "script/script_reader.h"

#include <cerrno>

#include "services/runtime_error.h"

namespace qlix {

void ScriptReader::Refill() {
  if (drained_) return;
  long n;
  do {
    n = source_.Read(buffer_, sizeof(buffer_));
  } while (n < 0 && -n == EINTR);
  if (n < 0) {
    drained_ = true;
    throw RuntimeError{static_cast<int>(-n)};
  }
  position_ = 0;
  filled_ = static_cast<std::size_t>(n);
  if (n == 0) drained_ = true;
}

int ScriptReader::PeekByte() {
  if (position_ == filled_) Refill();
  if (position_ == filled_) return kEnd;
  int c = static_cast<uint8_t>(buffer_[position_]);
  if (c == kCtrlZ) {
    // Nothing after a Ctrl-Z is ever read.
    drained_ = true;
    position_ = filled_ = 0;
    return kEnd;
  }
  return c;
}

int ScriptReader::NextByte() {
  int c = PeekByte();
  if (c != kEnd) ++position_;
  return c;
}

// After a line end, the end-of-file state is set at once when nothing but
// line feeds is left, so that a final line end makes no extra empty line.
void ScriptReader::NoteLineEnd() {
  if (PeekByte() == kEnd) at_end_ = true;
}

bool ScriptReader::ReadLine(Line& line) {
  line.Clear();
  raw_.Clear();
  utf8_.Reset();
  int c = at_end_ ? kEnd : NextByte();
  if (c == kEnd) {
    at_end_ = true;
    return false;
  }
  for (;; c = NextByte()) {
    if (c == kEnd) {
      at_end_ = true;
      break;
    }
    if (c == '\r') {
      while (PeekByte() == '\n') NextByte();
      NoteLineEnd();
      break;
    }
    if (c == '\n') {  // a line feed without a carriage return: a Unix line end
      NoteLineEnd();
      break;
    }
    raw_.Push(static_cast<char>(c));
    utf8_.Feed(static_cast<uint8_t>(c));
  }
  ConvertLine(line);
  return true;
}

void ScriptReader::ConvertLine(Line& line) const {
  std::string_view raw = raw_.view();
  if (!utf8_.Valid() || !utf8_.SawNonAscii()) {
    line.Assign(raw);
    return;
  }
  while (!raw.empty() && !line.full()) {
    char32_t code_point = 0;
    int n = DecodeUtf8(raw, code_point);
    if (n <= 0) break;  // only where the raw prefix was cut inside a character
    int cp437 = UnicodeToCp437(code_point);
    line.Push(cp437 < 0 ? '?' : static_cast<char>(cp437));
    raw.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ScriptReader::FindStartLine() {
  Line line;
  FixedText<kKeywordCapacity> keyword;
  while (!AtEnd()) {
    if (!ReadLine(line)) return;
    ++line_counter;
    UpperCase(LeftPart(TrimLeft(line.view()), 4), keyword);
    if (TextEqual(keyword.view(), "PROC")) return;
  }
}

void ScriptReader::Close() {
  if (int error = source_.Close(); error != 0) throw RuntimeError{error};
}

void Normalise(std::string_view line, NormalisedLine& out) {
  if (std::size_t comment = FindPosition("&&", line); comment != 0) line = LeftPart(line, comment - 1);
  line = TrimLeft(TrimRight(line));
  out.text.Assign(line);
  UpperCase(LeftPart(line, kKeywordCapacity), out.keyword);
}

}  // namespace qlix
