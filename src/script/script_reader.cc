#include "script/script_reader.h"

#include <bit>
#include <cstring>

#include "vocabulary/runtime_error.h"

namespace qlix {

void ScriptReader::Refill() {
  if (drained_) return;
  position_ = filled_ = 0;
  // The first bytes are read until three have come (or the data ended), so
  // that a byte-order mark that arrives in pieces from a pipe is still seen.
  do {
    long n = source_.Read(buffer_.get() + filled_, kBufferSize - filled_);
    if (n < 0) {
      drained_ = true;
      throw RuntimeError{static_cast<int>(-n)};
    }
    if (n == 0) {
      drained_ = true;
      break;
    }
    filled_ += static_cast<std::size_t>(n);
  } while (!started_ && filled_ < kByteOrderMark.size());
  if (started_) return;
  started_ = true;
  // Editors on Windows (Notepad, PowerShell) start UTF-8 files with one.
  if (std::string_view(buffer_.get(), filled_).starts_with(kByteOrderMark)) {
    file_is_utf8_ = true;
    position_ = kByteOrderMark.size();
    if (position_ == filled_) Refill();  // the mark was all there was so far
  }
}

int ScriptReader::PeekAtEdge() {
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

// After a line end, the end-of-file state is set at once when no byte is
// left before the end of the data or a Ctrl-Z, so that a final line end makes
// no extra empty line.
void ScriptReader::NoteLineEnd() {
  if (PeekByte() == kEnd) at_end_ = true;
}

namespace {

// Scans from `p` to the first byte that ends the text of a line (CR, LF,
// Ctrl-Z) or `end`; sets `high` when a byte from 80h up was passed. Eight
// bytes at a time where the machine is little-endian: the lowest byte below
// 20h or from 80h up in a word is found exactly, and only such bytes are
// looked at one by one. The long-script benchmark (bench/qlix_bench,
// big.sh) and ReadAndNormalise (bench/hot_paths_bench) show what it saves.
const char* ScanText(const char* p, const char* end, bool& high) {
  auto is_line_end = [](uint8_t c) { return c == '\r' || c == '\n' || c == kCtrlZ; };
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      uint64_t flagged = (((word - kOnes * 0x20) & ~word) | word) & kHighBits;
      if (flagged == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(flagged) / 8;  // the first flagged byte in memory
      uint8_t c = static_cast<uint8_t>(*p);
      if (is_line_end(c)) return p;
      if (c & 0x80) high = true;
      ++p;
    }
  }
  for (; p != end; ++p) {
    uint8_t c = static_cast<uint8_t>(*p);
    if (is_line_end(c)) break;
    if (c & 0x80) high = true;
  }
  return p;
}

// The length of `text` without a UTF-8 character cut short at its end.
std::size_t CompleteUtf8Prefix(std::string_view text) {
  std::size_t lead = text.size();
  while (lead > 0 && text.size() - lead < 4 &&
         (static_cast<uint8_t>(text[lead - 1]) & 0xC0) == 0x80)
    --lead;
  if (lead == 0) return text.size();
  uint8_t first = static_cast<uint8_t>(text[lead - 1]);
  std::size_t length = first < 0x80    ? 1
                       : first >= 0xF0 ? 4
                       : first >= 0xE0 ? 3
                       : first >= 0xC0 ? 2
                                       : 1;
  return text.size() - (lead - 1) < length ? lead - 1 : text.size();
}

}  // namespace

const char* SkipLineEnd(const char* stop, const char* end) {
  const char* next = stop + 1;
  if (*stop == '\r')
    while (next != end && *next == '\n') ++next;
  return next;
}

bool ScriptReader::ReadLine(std::string_view& line) {
  if (skip_line_feeds_) {
    skip_line_feeds_ = false;
    while (PeekByte() == '\n') ++position_;
  }
  // Most lines are ASCII and end, with more text after them, inside the
  // buffer: those are taken straight from it by the same rules (about a
  // quarter of the long-script benchmark, bench/qlix_bench with big.sh).
  if (!at_end_ && position_ < filled_) {
    const char* begin = buffer_.get() + position_;
    const char* end = buffer_.get() + filled_;
    bool high = false;
    const char* stop = ScanText(begin, end, high);
    if (!high && stop != end && static_cast<uint8_t>(*stop) != kCtrlZ) {
      const char* next = SkipLineEnd(stop, end);
      if (next != end && static_cast<uint8_t>(*next) != kCtrlZ) {
        position_ = static_cast<std::size_t>(next - buffer_.get());
        ++line_number_;
        std::size_t length = static_cast<std::size_t>(stop - begin);
        line_cut_ = length > kLineCapacity;
        raw_line_ = std::string_view(begin, length).substr(0, kRawCapacity);
        line_converted_ = false;
        line = raw_line_.substr(0, kLineCapacity);
        return true;
      }
    }
  }
  return ReadLineInPieces(line);
}

// Any line: one that spans a refill, holds bytes from 80h up, or ends the file.
bool ScriptReader::ReadLineInPieces(std::string_view& line) {
  if (at_end_ || PeekByte() == kEnd) {
    at_end_ = true;
    return false;
  }
  ++line_number_;
  line_cut_ = false;
  utf8_.Reset();
  std::string_view piece;  // the line's text while it lies in the buffer
  bool copied = false;     // the text so far is in raw_ instead
  FixedText<kRawCapacity>& raw = *raw_;
  auto append_raw = [&](std::string_view part) {
    if (raw.size() + part.size() > raw.capacity()) line_cut_ = true;
    raw.Append(part);
  };
  auto keep_piece = [&] {
    if (copied) return;
    raw.Clear();
    append_raw(piece);
    copied = true;
  };
  for (;;) {
    const char* begin = buffer_.get() + position_;
    const char* end = buffer_.get() + filled_;
    bool high = false;
    const char* stop = ScanText(begin, end, high);
    std::string_view part(begin, static_cast<std::size_t>(stop - begin));
    if (high || utf8_.Pending())
      for (char c : part) utf8_.Feed(static_cast<uint8_t>(c));
    if (copied) {
      append_raw(part);
    } else if (piece.empty()) {
      piece = part;
    } else {
      keep_piece();
      append_raw(part);
    }
    position_ = static_cast<std::size_t>(stop - buffer_.get());
    if (stop == end) {
      keep_piece();  // the buffer is about to be refilled
      if (PeekByte() == kEnd) {
        at_end_ = true;
        break;
      }
      continue;
    }
    if (static_cast<uint8_t>(*stop) == kCtrlZ) {  // nothing after a Ctrl-Z is read
      PeekByte();
      at_end_ = true;
      break;
    }
    const char* next = SkipLineEnd(stop, end);
    position_ = static_cast<std::size_t>(next - buffer_.get());
    if (next == end) {
      // The line runs as soon as its end has come: nothing more is waited
      // for (a pipe's writer may be slow). LFs that follow its CR in a later
      // read still belong to this line end; the next read skips them.
      keep_piece();
      skip_line_feeds_ = *stop == '\r';
    } else {
      NoteLineEnd();
    }
    break;
  }
  if (!copied && piece.size() > kRawCapacity) {  // the bound that a copy would have set
    piece = piece.substr(0, kRawCapacity);
    line_cut_ = true;
  }
  line = ConvertLine(copied ? raw.view() : piece);
  return true;
}

std::string_view ScriptReader::ConvertLine(std::string_view raw) {
  raw_line_ = raw;
  line_converted_ = utf8_.SawNonAscii();
  if (!line_converted_) {
    line_cut_ = line_cut_ || raw.size() > kLineCapacity;
    return raw.substr(0, kLineCapacity);
  }
  const bool utf8 = ReadsAsUtf8(utf8_.Valid(), converter_.page(), file_is_utf8_);
  // A cut that fell inside a UTF-8 character leaves that character out whole.
  if (utf8 && raw.size() == kRawCapacity) raw = raw.substr(0, CompleteUtf8Prefix(raw));
  bool whole = converter_.Convert(raw, utf8, kLineCapacity, converted_);
  line_cut_ = line_cut_ || !whole;
  return converted_;
}

std::size_t ScriptReader::RawOffset(std::size_t offset) const {
  return line_converted_ ? converter_.SourceOffset(offset) : offset;
}

bool IsStartLine(std::string_view line) {
  FixedText<kKeywordCapacity> keyword;
  UpperCase(LeftPart(TrimLeft(line), 4), keyword);
  return SameBeforeTrailingBlanks(keyword.view(), "PROC");
}

ScriptReader::StartLine ScriptReader::FindStartLine(
    const std::function<void(std::string_view, uint64_t)>& before) {
  StartLine start;
  std::string_view line;
  while (!AtEnd() && ReadLine(line)) {
    if (line_number_ == 1) start.shell_script = line.starts_with("#!");
    if (IsStartLine(line)) {
      start.found = true;
      start.text = line;
      break;
    }
    if (before) before(line, line_number_);
  }
  return start;
}

void ScriptReader::Close() {
  if (int error = source_.Close(); error != 0) throw RuntimeError{-error};
}

void Normalise(std::string_view line, NormalisedLine& out) {
  if (std::size_t comment = FindPosition("&&", line); comment != 0)
    line = LeftPart(line, comment - 1);
  line = TrimLeft(TrimTrailingBlanks(line));
  out.text.Assign(line);
  UpperCase(LeftPart(line, kKeywordCapacity), out.keyword);
}

}  // namespace qlix
