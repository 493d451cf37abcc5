#include "platform/input/key_reader.h"

#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"

namespace qlix {

void KeyReader::Consume(std::size_t n) {
  head_ += n;
  if (head_ == bytes_.size()) {
    bytes_.clear();
    head_ = 0;
  }
}

void KeyReader::Append(const char* bytes, std::size_t n) {
  // Decoded bytes are dropped in bulk, so that no byte is moved once per key.
  if (head_ > 4096) {
    bytes_.erase(0, head_);
    head_ = 0;
  }
  bytes_.append(bytes, n);
}

bool KeyReader::TakeKey(bool paused, KeyCode& key) {
  const bool stream = source_ == KeySource::kStream;
  while (head_ < bytes_.size()) {
    DecodedKey d = DecodeKey(Pending(), {!stream, paused || ended_});
    if (d.status == DecodeStatus::kNeedMore) return false;
    bool was_after_cr = after_cr_;
    after_cr_ = stream && d.status == DecodeStatus::kKey && d.consumed == 1 && d.key == '\r';
    Consume(d.consumed);
    if (d.status == DecodeStatus::kSwallowed) continue;
    if (d.status == DecodeStatus::kCursorReport) {
      TerminalPlace at{d.row > 0 ? d.row - 1 : 0, d.column > 0 ? d.column - 1 : 0};
      if (awaiting_report_) {
        report_ = at;
        got_report_ = true;
      } else if (on_late_report) {
        on_late_report(at);
      }
      continue;
    }
    if (stream && d.key == '\n') {
      if (was_after_cr) continue;  // the LF of a CR LF: the CR was the Enter
      key = key::kEnter;
      return true;
    }
    key = d.key;
    return true;
  }
  return false;
}

std::optional<int> ParseEscDelay(const char* value) {
  if (!value || !*value) return std::nullopt;
  int ms = 0;
  for (const char* p = value; *p; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    ms = ms * 10 + (*p - '0');
    if (ms > 10000) return std::nullopt;
  }
  return ms;
}

KeyCode KeyReader::Next(int timeout_ms) {
  KeyCode key = 0;
  if (!early_keys_.empty()) {
    key = early_keys_.front();
    early_keys_.pop_front();
    return key;
  }
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  for (;;) {
    if (TakeKey(false, key)) return key;
    if (ended_) {
      if (TakeKey(true, key)) return key;
      return key::kEsc;
    }
    // Bytes that may start a sequence get a short time to be completed; they
    // came before the time ran out, so they are waited for whatever it is.
    bool partial = head_ < bytes_.size();
    int wait = partial ? esc_timeout_ms : -1;
    if (!partial) wait = deadline.RemainingMs(SteadyNowMs());  // what waits already counts
    bool got = Fill(wait);
    if (continued_) {
      continued_ = false;
      return key::kContinued;
    }
    if (!got && partial && TakeKey(true, key)) return key;
    if (!got && !partial && !deadline.IsNever() && !ended_) return key::kNone;
  }
}

}  // namespace qlix
