// What the checker knows of the script around the statements: whether it is
// a batch file or a shell script, whether a line before the start line ends
// the host's own run, and whether the start line stands inside a shell's
// here-document (a menu that the shell makes at run time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlix {

enum class Host { kUnknown, kBatch, kShell };

class HostScript {
 public:
  // The kind that the file's name says (.BAT, .CMD, .sh), if any.
  explicit HostScript(std::string_view name);
  // Each line before the start line, in order.
  void ReadLine(std::string_view line, uint64_t number);

  Host host() const;
  // The host's run ends before the start line, so that it never runs the
  // statements: no command stands before it, or the last command (blank and
  // comment lines aside) is an unconditional GOTO to a label that does not
  // stand before it, GOTO :EOF or EXIT (batch), or exit or exec at the top
  // level, not after && or || (shell).
  bool RunEnds() const;
  // The start line stands inside a here-document; `Expands`: an unquoted
  // one, whose lines the shell expands before Qlix reads them.
  bool InHereDocument() const { return !here_word_.empty(); }
  bool Expands() const { return InHereDocument() && here_expands_; }

 private:
  void ReadBatchCommand(std::string_view line);
  void ReadShellCommand(std::string_view line);
  // A here-document that the line opens, where the shell reads << as one.
  void ReadHereDocument(std::string_view trimmed);

  Host named_ = Host::kUnknown;
  Host seen_ = Host::kUnknown;             // what the lines say: a #! line, %0, @ECHO
  std::string batch_last_;                 // the last batch command, upper-cased
  std::vector<std::string> batch_labels_;  // the labels before the start line, upper-cased
  bool shell_any_ = false;                 // a shell command stands before the start line
  bool shell_ends_ = false;                // the last shell command ends the run
  int shell_depth_ = 0;                    // if, case, loops and braces open around the line
  std::string here_word_;                  // the word that ends the open here-document
  bool here_expands_ = false;
  bool here_tabs_ = false;  // <<-: the end word may follow tabs
};

// The text of a host's comment line before the start line: after REM (or
// @REM) or :: in a batch file, after # in a shell script (a #! line is
// none); both kinds where the host is unknown. None for any other line.
std::optional<std::string_view> HostCommentText(std::string_view line, Host host);

// The first variable in a text that the host would expand and Qlix shows as
// written (%NAME% in a batch file, $NAME or ${NAME} in a shell script), or
// an empty view; `at` gets its offset.
std::string_view HostVariable(std::string_view text, Host host, std::size_t& at);

}  // namespace qlix
