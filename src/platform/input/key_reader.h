// Reads key presses from a file descriptor: buffers the bytes, runs the key
// decoder, owns the short timeout that tells a lone Esc from a sequence, and
// reads Esc from then on once the input has ended or failed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "terminal/key_decoder.h"
#include "vocabulary/key_codes.h"

namespace qlix {

// A place on the terminal, counted from 0, in the terminal's full width:
// terminals may have far more than 255 rows.
struct TerminalPlace {
  int row = 0;
  int column = 0;
};

enum class KeySource {
  kTerminal,  // a terminal in raw mode: UTF-8 characters, CR for Enter
  kStream,    // a pipe, a file or a terminal in line mode: bytes as codes, LF for Enter
};

// The Esc delay that the ESCDELAY variable asks for: a whole number of
// milliseconds from 0 to 10000; anything else is ignored.
std::optional<int> ParseEscDelay(const char* value);

class KeyReader {
 public:
  // A negative `fd` is a keyboard that has ended before the first key.
  KeyReader(int fd, KeySource source) : fd_(fd), source_(source), ended_(fd < 0) {}

  // Waits for the next key; with a `timeout_ms` of 0 or more, at most that
  // long, giving key::kNone when none came. While waiting, `on_wake` runs
  // whenever `wake_fd` becomes readable (the caller drains it); when it
  // returns true (the process was continued), Next gives key::kContinued.
  KeyCode Next(int timeout_ms = -1);
  // Waits up to `timeout_ms` for a cursor position report; keys that arrive
  // first are kept, in order, for Next.
  bool AwaitCursorReport(int timeout_ms, TerminalPlace& out);

  int wake_fd = -1;
  std::function<bool()> on_wake;
  // A cursor position report that came while none was awaited: never a key.
  std::function<void(TerminalPlace)> on_late_report;
  // How long bytes that may start a sequence (a lone Esc) wait for the rest.
  int esc_timeout_ms = kDefaultEscTimeoutMs;
  static constexpr int kDefaultEscTimeoutMs = 25;

 private:
  // Keys decoded while a report is awaited are kept up to this many; a
  // terminal that floods input meanwhile loses the rest.
  static constexpr std::size_t kMaxEarlyKeys = 256;

  // Reads what is there, waiting at most `timeout_ms` (-1: forever).
  // False on timeout or a continue (continued_); sets ended_ at the end of
  // input or on an error.
  bool Fill(int timeout_ms);
  // Decodes one key out of the buffer; false when nothing complete is there.
  bool TakeKey(bool paused, KeyCode& key);
  // The received bytes not yet decoded.
  std::string_view Pending() const { return std::string_view(bytes_).substr(head_); }
  void Consume(std::size_t n);
  void Append(const char* bytes, std::size_t n);

  int fd_;
  KeySource source_;
  bool ended_ = false;
  bool awaiting_report_ = false;
  bool got_report_ = false;
  bool continued_ = false;  // a continue to report as key::kContinued
  bool after_cr_ = false;   // the last byte decoded was a CR (a stream's CR LF is one Enter)
  TerminalPlace report_;
  std::string bytes_;  // received; decoding has reached head_
  std::size_t head_ = 0;
  std::deque<KeyCode> early_keys_;  // decoded while waiting for a report
};

}  // namespace qlix
