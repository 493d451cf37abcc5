// What the checker knows of the script around the statements: whether it is
// a batch file or a shell script, whether a line before the start line ends
// the host's own run, and whether the start line stands inside a shell's
// here-document (a menu that the shell makes at run time).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qlix {

enum class Host { kUnknown, kBatch, kShell };

class HostScript {
 public:
  // The kind that the file's name says (.BAT, .CMD, .sh), if any.
  explicit HostScript(std::string_view name);
  // Each line before the start line, in order.
  void ReadLine(std::string_view line, uint64_t number);

  Host host() const;
  // A line before the start line ends the host's run (batch: GOTO, EXIT;
  // shell: exit, exec), so that the host never runs the statements.
  bool RunEnds() const { return host() == Host::kBatch ? batch_ends_ : shell_ends_; }
  // The start line stands inside a here-document; `Expands`: an unquoted
  // one, whose lines the shell expands before Qlix reads them.
  bool InHereDocument() const { return !here_word_.empty(); }
  bool Expands() const { return InHereDocument() && here_expands_; }

 private:
  Host named_ = Host::kUnknown;
  Host seen_ = Host::kUnknown;  // what the lines say: a #! line, %0, @ECHO
  bool batch_ends_ = false;
  bool shell_ends_ = false;
  std::string here_word_;  // the word that ends the open here-document
  bool here_expands_ = false;
  bool here_tabs_ = false;  // <<-: the end word may follow tabs
};

// The first variable in a text that the host would expand and Qlix shows as
// written (%NAME% in a batch file, $NAME or ${NAME} in a shell script), or
// an empty view; `at` gets its offset.
std::string_view HostVariable(std::string_view text, Host host, std::size_t& at);

}  // namespace qlix
