// The console without a terminal: text that a script writes on the screen
// goes to standard output as plain text (clearing, boxes and cursor moves
// have nothing to act on), and keys are read from standard input (or none,
// for an input of -1).
#pragma once

#include "platform/console.h"
#include "platform/key_reader.h"
#include "platform/output_buffer.h"

namespace qlix {

class PlainConsole : public Console {
 public:
  // When the output is a terminal, the script's control bytes are shown as
  // their glyphs, so that they never act on it.
  PlainConsole(int input_fd, int output_fd, bool output_is_terminal)
      : keys_(input_fd, KeySource::kStream), out_(output_fd) {
    out_.controls_as_glyphs = output_is_terminal;
  }

  void Show(const Screen&) override { out_.Flush(); }
  void EchoText(std::string_view text) override { out_.AppendCp437Text(text); }
  void WriteStandardOutput(std::string_view bytes) override { out_.AppendCp437Text(bytes); }
  void Bell() override {}  // no device to sound it
  uint16_t ReadKey(int timeout_ms) override {
    out_.Flush();
    return keys_.Next(timeout_ms);
  }
  void set_esc_timeout_ms(int ms) { keys_.esc_timeout_ms = ms; }
  void Finish() override { out_.Flush(); }

 private:
  KeyReader keys_;
  OutputBuffer out_;
};

}  // namespace qlix
