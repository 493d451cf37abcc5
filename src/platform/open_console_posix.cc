#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/console_plain.h"
#include "platform/console_terminal.h"
#include "platform/open_console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole() {
  const char* term = std::getenv("TERM");
  if (!term || std::strcmp(term, "dumb") != 0) {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
      if (auto console = TerminalConsole::Open(tty)) return console;
      ::close(tty);
    }
  }
  return std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO, ::isatty(STDOUT_FILENO));
}

}  // namespace qlix
