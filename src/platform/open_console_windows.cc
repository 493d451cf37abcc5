/*
 * Chooses between line mode, the Windows console and plain text, in that order. A probe of the
 * console input decides whether ACCESSIBLE counts and whether line mode talks to the console or to
 * the standard descriptors. Only line mode on a console keeps the probe handle.
 */
#include <io.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/console_line.h"
#include "platform/console_plain.h"
#include "platform/console_windows.h"
#include "platform/open_console.h"

namespace qlix {

namespace {

// A variable set to an empty value counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Line mode, as on POSIX: QLIX_ACCESSIBLE (0 turns it off), or ACCESSIBLE
// where there is a console.
bool WantsLines(bool has_console) {
  // Tested first, so that 0 wins even when ACCESSIBLE is set.
  const char* own = std::getenv("QLIX_ACCESSIBLE");
  if (own && std::strcmp(own, "0") == 0) return false;
  return IsSet("QLIX_ACCESSIBLE") || (has_console && IsSet("ACCESSIBLE"));
}

}  // namespace

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input) {
  // CONIN$ names the console's input even when standard input is redirected.
  HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  bool has_console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  if (WantsLines(has_console)) {
    if (has_console) {
      HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
      // The descriptor takes over the handle: closing it closes the handle as well, so CloseHandle
      // must not be called on this path.
      int in = _open_osfhandle(reinterpret_cast<intptr_t>(input), 0);
      int out = _open_osfhandle(reinterpret_cast<intptr_t>(output), 0);
      return std::make_unique<LineConsole>(in, out, true);
    }
    return std::make_unique<LineConsole>(script_is_standard_input ? -1 : 0, 1, false);
  }
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  const char* no_colour = std::getenv("NO_COLOR");
  if (auto console = WindowsConsole::Open(no_colour && *no_colour)) return console;
  // No console: a pipe or a file. ESCDELAY sets how long a lone Esc waits.
  auto plain = std::make_unique<PlainConsole>(script_is_standard_input ? -1 : 0, 1, false);
  plain->set_esc_timeout_ms(
      ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs));
  return plain;
}

}  // namespace qlix
