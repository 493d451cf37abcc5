// The console in line mode, for screen readers, braille displays and dumb
// terminals: it never draws and writes no escape sequence. The menu is
// written and answered in lines (see menu/line_menu.h); a key wait outside
// a menu (after a syntax error) says the cursor's row, where the message
// stands, and reads a line; a run that ends without a menu has its screen's
// text written once, in reading order, at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/output_buffer.h"
#include "services/console.h"
#include "services/line_device.h"
#include "terminal/line_editor.h"
#include "terminal/reading_order.h"
#include "vocabulary/deadline.h"

namespace qlix {

class LineConsole : public Console, public LineDevice {
 public:
  // Lines are read from `input_fd` and written to `output_fd` (the terminal,
  // or standard input and output). On a POSIX terminal the line is read a
  // byte at a time and the terminal's own editing keys are applied here, so
  // that the first key typed stops a countdown; elsewhere a line comes whole.
  // An input of -1 has ended before the first line.
  LineConsole(int input_fd, int output_fd, bool input_is_terminal);
  ~LineConsole() override;

  void Show(const Screen& screen) override { shown_ = screen; }
  void WriteStandardOutput(std::string_view bytes) override;
  void Bell() override {}  // a screen reader hears nothing useful in it
  // A wait for a key (said first through SayKeyWait), answered by a line.
  KeyCode ReadKey(int timeout_ms) override;
  void Finish() override;
  void WriteLine(std::string_view text, bool end_line) override;
  LineAnswer ReadLine(int timeout_ms) override;
  void SayKeyWait() override;
  const std::vector<CellSpan>& SaidRows() const override { return spoken_; }
  void DropTyped() override;
  void OfferSteps(std::vector<std::string> steps, std::size_t from) override {
    editor_.OfferSteps(std::move(steps), from);
  }
  // A terminal whose charset is 7-bit: the lines (when `output_is_terminal`)
  // and the text on standard output (when `stdout_is_terminal`) in ASCII.
  // Windows: the code page the text goes out in (that of the scripts).
  // Windows: the lines go out in the scripts' code page, and the answers
  // come in it (the console's line input); elsewhere answers are UTF-8.
  void set_code_page(const CodePageTable& page) {
    out_->code_page = stdout_->code_page = &page;
    answers_in_code_page_ = true;
  }
  // How long a lone Esc waits for the rest of a key's sequence.
  void set_esc_timeout_ms(int ms) { esc_timeout_ms_ = ms; }
  void set_seven_bit(bool seven_bit, bool output_is_terminal, bool stdout_is_terminal) {
    out_->seven_bit = seven_bit && output_is_terminal;
    stdout_->seven_bit = seven_bit && stdout_is_terminal;
  }
  // Standard output lands where the lines go (the same terminal or stream):
  // text a script sent there ends its line before the next line is written.
  void set_stdout_shares_lines(bool shares) { stdout_shares_lines_ = shares; }

 private:
  // Takes one line out of what was read; false when none is complete.
  bool TakeLine(std::string& line);
  // The same where the editing is the console's own: the editing keys act on
  // the line being typed, which is echoed as the terminal would.
  bool EditLine(std::string& line);
  void Echo(std::string_view bytes);
  // The one system wait of a line read, per platform: waits no longer than
  // `deadline` and appends what came to received_ (or sets ended_).
  enum class Wait { kMore, kTimedOut, kContinued };
  Wait WaitAndRead(const Deadline& deadline);
  // Drops what was typed and not yet sent, so that it never reaches the shell.
  void DropTypedInput();
  std::string_view LineEnd() const;
  // The answer's text: as typed, or on Windows read in the code page.
  std::string AnswerOf(const std::string& line) const;
  // The Esc delay ran out inside a key's sequence: true with the line a
  // lone Esc gives.
  bool PauseLine(std::string& line);
  // Puts the input's modes back as they were found (the Windows console).
  void RestoreInput();

  int input_fd_;
  bool input_is_terminal_;
  std::unique_ptr<OutputBuffer> out_;  // large: kept off the stack
  std::unique_ptr<OutputBuffer> stdout_;
  Screen shown_;
  std::string received_;   // read and not yet taken as a line
  bool after_cr_ = false;  // the last line ended at a CR: an LF next is its end too
  bool ended_ = false;
  bool asked_ = false;  // a line was read: the screen was said with it
  bool finished_ = false;
  // The longest line kept; the rest up to its end is dropped, as a
  // terminal's line discipline does.
  static constexpr std::size_t kLongestLine = LineEditor::kLongestLine;
  std::size_t scanned_ = 0;  // received_ holds no line end before this
  bool overlong_ = false;    // the line being read passed kLongestLine
  // The console's own line editing (a POSIX terminal read a byte at a time).
  bool own_editing_ = false;
  bool answers_in_code_page_ = false;
  int esc_timeout_ms_ = 25;
  bool echo_ = false;
  LineEditor editor_;
  bool typing_ = false;  // a key was typed since the question
  bool stdout_shares_lines_ = false;
  std::vector<CellSpan> spoken_;   // the rows said at a key wait, not read again at the end
  bool stdout_line_open_ = false;  // standard output's last text left its line open
  // The input's modes as found, put back at the end: what each system keeps.
  struct SavedInput;
  std::unique_ptr<SavedInput> saved_input_;
};

}  // namespace qlix
