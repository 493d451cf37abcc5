// The console without a terminal: text that a script writes on the screen
// goes to standard output as plain text (clearing, boxes and cursor moves
// have nothing to act on), and keys are read from standard input (or none,
// for an input of -1).
#pragma once

#include "platform/input/key_reader.h"
#include "platform/system/output_buffer.h"
#include "services/console.h"

namespace qlix {

class PlainConsole : public Console {
 public:
  // When the output is a terminal, the script's control bytes are shown as
  // their glyphs, so that they never act on it. `line_end` is the system's.
  PlainConsole(int input_fd, int output_fd, bool output_is_terminal, std::string_view line_end)
      : keys_(input_fd, KeySource::kStream), out_(output_fd), line_end_(line_end) {
    out_.controls_as_glyphs = output_is_terminal;
  }

  void Show(const Screen&) override { out_.Flush(); }
  // The screen's texts as lines: a write that starts on another row than
  // the last one ended on starts a line of its own.
  void EchoText(std::string_view text, int start_row, int end_row) override {
    if (text.empty()) return;
    if (line_open_ && start_row != last_row_) out_.Append(line_end_);
    out_.AppendScreenText(text);
    line_open_ = text.back() != '\n';
    last_row_ = end_row;
  }
  // Standard output's bytes end their own lines.
  void WriteStandardOutput(std::string_view bytes) override {
    out_.AppendScreenText(bytes);
    line_open_ = false;
  }
  void Bell() override {}  // no device to sound it
  KeyCode ReadKey(int timeout_ms) override {
    out_.Flush();
    return keys_.Next(timeout_ms);
  }
  void set_esc_timeout_ms(int ms) { keys_.esc_timeout_ms = ms; }
  // The output is a terminal whose charset is 7-bit: glyphs as ASCII.
  void set_seven_bit(bool seven_bit) { out_.seven_bit = seven_bit; }
  // Windows: the code page the text goes out in (that of the scripts).
  void set_code_page(const CodePageTable& page) { out_.code_page = &page; }
  void Finish() override {
    if (line_open_) out_.Append(line_end_);
    line_open_ = false;
    out_.Flush();
  }

 private:
  KeyReader keys_;
  OutputBuffer out_;
  std::string_view line_end_;
  bool line_open_ = false;  // the last screen text left its line without an end
  int last_row_ = 0;        // the row on which the last screen text ended
};

}  // namespace qlix
