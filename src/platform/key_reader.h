// Reads key presses from a file descriptor: buffers the bytes, runs the key
// decoder, owns the short timeout that tells a lone Esc from a sequence, and
// reads Esc from then on once the input has ended or failed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"

namespace qlix {

class KeyReader {
 public:
  KeyReader(int fd, bool utf8) : fd_(fd), utf8_(utf8) {}

  // Waits for the next key. While waiting, `on_wake` runs whenever
  // `wake_fd` becomes readable (the caller drains it).
  uint16_t Next();
  // Waits up to `timeout_ms` for a cursor position report; keys that arrive
  // first are kept, in order, for Next.
  bool AwaitCursorReport(int timeout_ms, CursorPlace& out);

  int wake_fd = -1;
  std::function<void()> on_wake;
  static constexpr int kEscTimeoutMs = 25;

 private:
  // Reads what is there, waiting at most `timeout_ms` (-1: forever).
  // False on timeout; sets ended_ at the end of input or on an error.
  bool Fill(int timeout_ms);
  // Decodes one key out of the buffer; false when nothing complete is there.
  bool TakeKey(bool paused, uint16_t& key);

  int fd_;
  bool utf8_;
  bool ended_ = false;
  bool awaiting_report_ = false;
  bool got_report_ = false;
  CursorPlace report_;
  std::string bytes_;                // received, not yet decoded
  std::deque<uint16_t> early_keys_;  // decoded while waiting for a report
};

}  // namespace qlix
