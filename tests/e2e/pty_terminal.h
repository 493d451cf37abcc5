// Runs a program on a pseudo-terminal whose output is interpreted by a real
// terminal emulator (libvterm), which also answers the program's queries.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <functional>
#include <string>
#include <vector>

namespace qlix::e2e {

struct CellColours {
  int foreground;  // palette index 0-15, or -1 for the terminal's default
  int background;
  bool blink;
  bool reverse = false;
  bool bold = false;
};

class PtyTerminal {
 public:
  PtyTerminal(int rows = 25, int columns = 80);
  ~PtyTerminal();

  // Puts bytes on the emulated terminal as if an earlier program wrote them.
  void Preload(const std::string& bytes);
  // Starts `argv` in `directory` on the terminal; standard output goes to
  // `stdout_file` when one is named.
  void Start(const std::vector<std::string>& argv, const std::string& directory,
             const std::string& stdout_file = "", bool ignore_hangup = false);
  // Runs in the child just before the program starts (limits, closed descriptors, TERM).
  std::function<void()> before_exec;
  // When false, the emulator's answers to queries (the cursor report) are
  // held back until ReleaseAnswers, as a slow or silent terminal would.
  bool answer_queries = true;
  void ReleaseAnswers();
  bool HasHeldAnswers() const { return !held_answers_.empty(); }
  // Waits for the program to end without reading its output, as a terminal
  // that stopped reading; its wait status, or -1 on timeout.
  int WaitExitWithoutReading(int max_ms);
  bool Exited() const { return status_ != -1; }

  // Closes the terminal under the program, as when its window goes away.
  void Hangup();
  void Send(const std::string& bytes);
  // Pumps output until some has come and then none for `quiet_ms` (the
  // program waits for a key).
  void WaitQuiet(int quiet_ms = 150, int max_ms = 5000);
  // Pumps output until `done` holds; false when `max_ms` passed first.
  bool WaitUntil(const std::function<bool()>& done, int max_ms = 30000);
  // Whether some row shows `text`.
  bool Shows(const std::string& text) const;
  // Pumps output until the program ends; its wait status, or -1 on timeout.
  int WaitExit(int max_ms = 5000);
  void Signal(int signal_number);
  // Resizes the terminal; the program gets SIGWINCH.
  void Resize(int rows, int columns);

  std::string RowText(int row) const;  // UTF-8, trailing blanks removed
  std::string CellText(int row, int column) const;
  CellColours Colours(int row, int column) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursor_visible_; }
  termios Modes() const;
  void SetModes(const termios& modes);
  const termios& ModesAtStart() const { return modes_at_start_; }
  std::size_t bytes_received() const { return received_.size(); }
  // Every byte the program wrote to the terminal, in order.
  const std::string& received() const { return received_; }

 private:
  bool Pump(int timeout_ms);
  static void OnOutput(const char* bytes, size_t length, void* user);
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  bool cursor_visible_ = true;
  termios modes_at_start_{};
  std::string received_;
  std::string held_answers_;
};

}  // namespace qlix::e2e
