#include <unistd.h>

#include "platform/console_plain.h"
#include "platform/open_console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole() {
  return std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace qlix
