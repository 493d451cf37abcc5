#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/console_line.h"
#include "platform/console_plain.h"
#include "platform/console_terminal.h"
#include "platform/open_console.h"

namespace qlix {
namespace {

// NO_COLOR set and not empty: no colour sequence at all.
bool WithoutColour() {
  const char* value = std::getenv("NO_COLOR");
  return value && *value;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Line mode: on a terminal when QLIX_ACCESSIBLE or ACCESSIBLE is set, or
// TERM is dumb with the keyboard on standard input; without one only for
// QLIX_ACCESSIBLE, since the shared ACCESSIBLE must not change what a key
// stream in CI means. QLIX_ACCESSIBLE=0 turns it off.
bool WantsLines(bool has_terminal, bool dumb) {
  const char* own = std::getenv("QLIX_ACCESSIBLE");
  if (own && std::strcmp(own, "0") == 0) return false;
  if (IsSet("QLIX_ACCESSIBLE")) return true;
  return has_terminal && (IsSet("ACCESSIBLE") || (dumb && ::isatty(STDIN_FILENO)));
}

}  // namespace

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input) {
  // How long a lone Esc waits for the rest of a sequence, as ncurses programs read it.
  int esc_ms = ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs);
  const char* term = std::getenv("TERM");
  const bool dumb = term && std::strcmp(term, "dumb") == 0;
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (WantsLines(tty >= 0, dumb)) {
    if (tty >= 0) return std::make_unique<LineConsole>(tty, tty, true);
    int input = script_is_standard_input ? -1 : STDIN_FILENO;
    return std::make_unique<LineConsole>(input, STDOUT_FILENO, false);
  }
  if (!dumb) {
    if (tty >= 0) {
      if (auto console = TerminalConsole::Open(tty, WithoutColour())) {
        console->set_esc_timeout_ms(esc_ms);
        return console;
      }
      ::close(tty);
      tty = -1;
    }
  }
  if (tty >= 0) ::close(tty);
  auto plain = std::make_unique<PlainConsole>(script_is_standard_input ? -1 : STDIN_FILENO, STDOUT_FILENO, ::isatty(STDOUT_FILENO));
  plain->set_esc_timeout_ms(esc_ms);
  return plain;
}

}  // namespace qlix
