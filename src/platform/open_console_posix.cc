#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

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

}  // namespace

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input) {
  // How long a lone Esc waits for the rest of a sequence, as ncurses programs read it.
  int esc_ms = ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs);
  const char* term = std::getenv("TERM");
  if (!term || std::strcmp(term, "dumb") != 0) {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
      if (auto console = TerminalConsole::Open(tty, WithoutColour())) {
        console->set_esc_timeout_ms(esc_ms);
        return console;
      }
      ::close(tty);
    }
  }
  auto plain = std::make_unique<PlainConsole>(script_is_standard_input ? -1 : STDIN_FILENO, STDOUT_FILENO, ::isatty(STDOUT_FILENO));
  plain->set_esc_timeout_ms(esc_ms);
  return plain;
}

}  // namespace qlix
