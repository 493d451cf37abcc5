// The console on the user's terminal (POSIX): the model is mirrored onto the
// terminal's top-left 80x25 cells, keys come from the terminal in raw mode.
#pragma once

#include <memory>
#include <string>

#include "platform/input/key_reader.h"
#include "platform/system/output_buffer.h"
#include "services/console.h"
#include "terminal/terminal_renderer.h"

namespace qlix {

class TerminalConsole : public Console {
 public:
  // What the terminal and the person's settings ask for.
  struct Options {
    bool without_colour = false;     // NO_COLOR: only looks (normal, bold, reverse, blink)
    bool seven_bit = false;          // the locale's charset is not UTF-8
    bool erase_fills_colour = true;  // the terminal erases in the pen's colours
  };
  // Takes the terminal's file descriptor (opened on /dev/tty); null when it
  // cannot be put into raw mode.
  static std::unique_ptr<TerminalConsole> Open(int tty_fd, const Options& options);
  ~TerminalConsole() override;

  void Show(const Screen& screen) override;
  void WriteStandardOutput(std::string_view bytes) override;
  bool StandardOutputIsScreen() const override { return stdout_is_terminal_; }
  void Bell() override;
  KeyCode ReadKey(int timeout_ms) override;
  void set_esc_timeout_ms(int ms) { keys_.esc_timeout_ms = ms; }
  CursorPlace FoundCursor() override;
  void Finish() override;

 private:
  explicit TerminalConsole(int tty_fd);
  void ReadSize();
  // Asks the terminal where its cursor is (once); sets the model's origin.
  void QueryCursor();
  // Puts the model's 25 rows so that they end at the terminal row of the
  // cursor, and always lie on the terminal.
  void PlaceOrigin(int cursor_row);
  // The origin kept on the terminal after its size changed.
  int ClampedOrigin(int origin_row) const;
  void OnLateReport(TerminalPlace at);
  // Draws everything again, after a resize or a job continue; waits while the
  // origin is still to be found.
  void Redraw();
  void Send();
  // Gives the signal handlers what hands the terminal to the shell from
  // where the screen now stands.
  void UpdateHandOver();

  enum class Origin {
    kUnknown,  // to be asked of the terminal before the first drawing
    kGuessed,  // the terminal did not answer in time: the top row, until it does
    kKnown,
  };

  int fd_;
  KeyReader keys_;
  OutputBuffer tty_out_;
  OutputBuffer stdout_;
  TerminalRenderer renderer_;
  std::string frame_;
  Screen shown_;  // the last screen shown, drawn again after a resize or continue
  bool has_shown_ = false;
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  Origin origin_ = Origin::kUnknown;
  bool queried_ = false;
  CursorPlace found_;
  bool stdout_is_terminal_ = false;
  bool finished_ = false;
  std::string hand_over_;  // the stop's bytes last given to the handlers
};

}  // namespace qlix
