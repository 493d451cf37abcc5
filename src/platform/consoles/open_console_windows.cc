#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <utility>

#include "platform/consoles/console_line.h"
#include "platform/consoles/console_plain.h"
#include "platform/consoles/console_settings.h"
#include "platform/consoles/console_windows.h"
#include "platform/consoles/open_console.h"

namespace qlix {

int ConsoleCodePage() { return static_cast<int>(GetConsoleOutputCP()); }

std::string_view ConsoleModeName() {
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  bool has_console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (WantsLineMode(has_console, false)) return "line";
  return has_console ? "screen" : "plain";
}

OpenedConsole OpenConsole(bool script_is_standard_input, bool test_keys,
                          const CodePageTable& code_page) {
  // Where a test gives the keys, standard input gives none: it stays the caller's.
  const bool keys_from_stdin = !script_is_standard_input && !test_keys;
  auto line_mode = [](std::unique_ptr<LineConsole> line, bool person) {
    LineDevice* lines = line.get();
    return OpenedConsole{std::move(line), lines, person};
  };
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  bool has_console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  if (WantsLineMode(has_console, false, test_keys)) {
    if (has_console) {
      HANDLE output =
          CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
      int in = _open_osfhandle(reinterpret_cast<intptr_t>(input), 0);
      int out = _open_osfhandle(reinterpret_cast<intptr_t>(output), 0);
      auto line = std::make_unique<LineConsole>(in, out, true);
      line->set_code_page(code_page);
      line->set_stdout_shares_lines(GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0);
      return line_mode(std::move(line), true);
    }
    auto line = std::make_unique<LineConsole>(keys_from_stdin ? 0 : -1, 1, false);
    line->set_code_page(code_page);
    line->set_stdout_shares_lines(true);
    return line_mode(std::move(line), false);
  }
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (auto console = WindowsConsole::Open(WantsNoColour(), code_page))
    return {std::move(console), nullptr, true};
  // No console: a pipe or a file. ESCDELAY sets how long a lone Esc waits.
  auto plain = std::make_unique<PlainConsole>(keys_from_stdin ? 0 : -1, 1, false, "\r\n");
  plain->set_code_page(code_page);
  plain->set_esc_timeout_ms(
      ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs));
  return {std::move(plain)};
}

}  // namespace qlix
