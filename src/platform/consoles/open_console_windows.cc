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

namespace {

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

enum class Mode { kScreen, kLine, kPlain };
struct Choice {
  Mode mode;
  bool has_console;  // the console's input can be had
};

// The one choice of console: the line mode where it is asked for; the
// screen where the console's input and its screen buffer can be had, as
// WindowsConsole::Open needs them; else plain text.
Choice ChooseMode(bool test_keys) {
  HANDLE input = OpenConsoleFile(L"CONIN$"), output = OpenConsoleFile(L"CONOUT$");
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  const bool has_console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  const bool has_screen =
      has_console && output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (WantsLineMode(has_console, false, test_keys)) return {Mode::kLine, has_console};
  return {has_screen ? Mode::kScreen : Mode::kPlain, has_console};
}

}  // namespace

std::string_view ConsoleModeName() {
  switch (ChooseMode(false).mode) {
    case Mode::kScreen: return "screen";
    case Mode::kLine: return "line";
    case Mode::kPlain: break;
  }
  return "plain";
}

OpenedConsole OpenConsole(bool script_is_standard_input, bool test_keys,
                          const CodePageTable& code_page) {
  // Where a test gives the keys, standard input gives none: it stays the caller's.
  const bool keys_from_stdin = !script_is_standard_input && !test_keys;
  const Choice choice = ChooseMode(test_keys);
  if (choice.mode == Mode::kLine) {
    std::unique_ptr<LineConsole> line;
    if (choice.has_console) {
      int in = _open_osfhandle(reinterpret_cast<intptr_t>(OpenConsoleFile(L"CONIN$")), 0);
      int out = _open_osfhandle(reinterpret_cast<intptr_t>(OpenConsoleFile(L"CONOUT$")), 0);
      line = std::make_unique<LineConsole>(in, out, true);
      DWORD mode = 0;
      line->set_stdout_shares_lines(GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0);
    } else {
      line = std::make_unique<LineConsole>(keys_from_stdin ? 0 : -1, 1, false);
      line->set_stdout_shares_lines(true);
    }
    line->set_code_page(code_page);
    LineDevice* lines = line.get();
    return OpenedConsole{std::move(line), lines, choice.has_console};
  }
  if (choice.mode == Mode::kScreen)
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
