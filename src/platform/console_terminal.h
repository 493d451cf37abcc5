// The console on the user's terminal (POSIX): the model is mirrored onto the
// terminal's top-left 80x25 cells, keys come from the terminal in raw mode.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/key_reader.h"
#include "platform/output_buffer.h"
#include "platform/terminal_renderer.h"

namespace qlix {

class TerminalConsole : public Console {
 public:
  // Takes the terminal's file descriptor (opened on /dev/tty); null when it
  // cannot be put into raw mode.
  static std::unique_ptr<TerminalConsole> Open(int tty_fd);
  ~TerminalConsole() override;

  void Show(const Screen& screen) override;
  void WriteStandardOutput(std::string_view bytes) override;
  bool StandardOutputIsScreen() const override { return stdout_is_terminal_; }
  void Bell() override;
  uint16_t ReadKey() override;
  CursorPlace FoundCursor() override;
  void Finish() override;

 private:
  explicit TerminalConsole(int tty_fd);
  void ReadSize();
  // Asks the terminal where its cursor is (once); sets the model's origin.
  void QueryCursor();
  void Redraw();
  void Send();

  int fd_;
  KeyReader keys_;
  OutputBuffer tty_out_;
  OutputBuffer stdout_;
  TerminalRenderer renderer_;
  std::string frame_;
  const Screen* last_screen_ = nullptr;
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool origin_known_ = false;
  bool queried_ = false;
  CursorPlace found_;
  bool stdout_is_terminal_ = false;
  bool finished_ = false;
};

}  // namespace qlix
