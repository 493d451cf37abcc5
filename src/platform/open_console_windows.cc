#include <io.h>

#include "platform/console_plain.h"
#include "platform/console_windows.h"
#include "platform/open_console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole() {
  if (auto console = WindowsConsole::Open()) return console;
  return std::make_unique<PlainConsole>(0, 1, false);  // no console: a pipe or a file
}

}  // namespace qlix
