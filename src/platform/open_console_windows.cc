#include <io.h>

#include <cstdlib>

#include "platform/console_plain.h"
#include "platform/console_windows.h"
#include "platform/open_console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input) {
  const char* no_colour = std::getenv("NO_COLOR");
  if (auto console = WindowsConsole::Open(no_colour && *no_colour)) return console;
  // No console: a pipe or a file. ESCDELAY sets how long a lone Esc waits.
  auto plain = std::make_unique<PlainConsole>(script_is_standard_input ? -1 : 0, 1, false);
  plain->set_esc_timeout_ms(
      ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs));
  return plain;
}

}  // namespace qlix
