/*
 * Chooses between three consoles in a fixed order: line mode, the full terminal, then plain text.
 * The controlling terminal is opened first because both the line-mode test and the terminal
 * console depend on it. The Esc delay is read once and set on whichever of the last two is
 * returned.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/console_line.h"
#include "platform/console_plain.h"
#include "platform/console_settings.h"
#include "platform/console_terminal.h"
#include "platform/open_console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input) {
  // How long a lone Esc waits for the rest of a sequence, as ncurses programs read it.
  int esc_ms = ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs);
  const char* term = std::getenv("TERM");
  // An unset TERM does not count as dumb.
  const bool dumb = term && std::strcmp(term, "dumb") == 0;
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (WantsLineMode(tty >= 0, dumb && ::isatty(STDIN_FILENO))) {
    if (tty >= 0) return std::make_unique<LineConsole>(tty, tty, true);
    // With -1 the console takes no keys from descriptor 0, whose bytes are the script.
    int input = script_is_standard_input ? -1 : STDIN_FILENO;
    return std::make_unique<LineConsole>(input, STDOUT_FILENO, false);
  }
  if (!dumb && tty >= 0) {
    if (auto console = TerminalConsole::Open(tty, WantsNoColour())) {
      console->set_esc_timeout_ms(esc_ms);
      return console;
    }
  }
  if (tty >= 0) ::close(tty);
  auto plain = std::make_unique<PlainConsole>(script_is_standard_input ? -1 : STDIN_FILENO,
                                              STDOUT_FILENO, ::isatty(STDOUT_FILENO), "\n");
  plain->set_esc_timeout_ms(esc_ms);
  return plain;
}

}  // namespace qlix
