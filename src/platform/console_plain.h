// The console without a terminal: text that a script writes on the screen
// goes to standard output as plain text (clearing, boxes and cursor moves
// have nothing to act on), and keys are read from standard input.
#pragma once

#include "platform/console.h"
#include "platform/key_reader.h"
#include "platform/output_buffer.h"

namespace qlix {

class PlainConsole : public Console {
 public:
  PlainConsole(int input_fd, int output_fd) : keys_(input_fd, false), out_(output_fd) {}

  void Show(const Screen&) override { out_.Flush(); }
  void EchoText(std::string_view text) override { out_.AppendCp437Text(text); }
  void WriteStandardOutput(std::string_view bytes) override { out_.AppendCp437Text(bytes); }
  void Bell() override {}  // no device to sound it
  uint16_t ReadKey() override {
    out_.Flush();
    return keys_.Next();
  }
  void Finish() override { out_.Flush(); }

 private:
  KeyReader keys_;
  OutputBuffer out_;
};

}  // namespace qlix
