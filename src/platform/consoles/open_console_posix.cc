#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/consoles/console_line.h"
#include "platform/consoles/console_plain.h"
#include "platform/consoles/console_settings.h"
#include "platform/consoles/console_terminal.h"
#include "platform/consoles/open_console.h"

namespace qlix {

namespace {

// Whether the terminal takes UTF-8, by the locale's name, or where the name
// says nothing of its charset, by the system's locale data.
bool TerminalIsUtf8() {
  switch (CharsetOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
    case LocaleCharset::kUtf8: return true;
    case LocaleCharset::kSevenBit: return false;
    case LocaleCharset::kAsk: break;
  }
  if (!std::setlocale(LC_CTYPE, "")) return false;
  std::string_view codeset = nl_langinfo(CODESET);
  bool utf8 = codeset == "UTF-8" || codeset == "utf8";
  std::setlocale(LC_CTYPE, "C");  // nothing else reads the locale
  return utf8;
}

enum class Mode { kScreen, kLine, kPlain };

// The one choice of console: `tty` is the terminal opened on /dev/tty, or -1.
Mode ChooseMode(int tty, bool script_is_standard_input, bool test_keys) {
  const char* term = std::getenv("TERM");
  const bool dumb = term && std::strcmp(term, "dumb") == 0;
  // A dumb terminal whose keyboard is standard input, or that the script
  // came from standard input beside (the keys are the terminal's then).
  const bool dumb_keyboard =
      dumb && (::isatty(STDIN_FILENO) || (script_is_standard_input && tty >= 0));
  if (WantsLineMode(tty >= 0, dumb_keyboard, test_keys)) return Mode::kLine;
  return !dumb && tty >= 0 ? Mode::kScreen : Mode::kPlain;
}

}  // namespace

// A terminal has no code page of its own: its text is UTF-8 or ASCII.
int ConsoleCodePage() { return 437; }

std::string_view ConsoleModeName() {
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  Mode mode = ChooseMode(tty, false, false);
  termios modes{};
  // A terminal whose modes cannot be had gets the plain console, as a run does.
  if (mode == Mode::kScreen && ::tcgetattr(tty, &modes) != 0) mode = Mode::kPlain;
  if (tty >= 0) ::close(tty);
  return mode == Mode::kScreen ? "screen" : mode == Mode::kLine ? "line" : "plain";
}

OpenedConsole OpenConsole(bool script_is_standard_input, bool test_keys, const CodePageTable&) {
  // Where a test gives the keys, standard input gives none: it stays the caller's.
  const bool keys_from_stdin = !script_is_standard_input && !test_keys;
  // How long a lone Esc waits for the rest of a sequence, as ncurses programs read it.
  int esc_ms = ParseEscDelay(std::getenv("ESCDELAY")).value_or(KeyReader::kDefaultEscTimeoutMs);
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  const bool seven_bit = !TerminalIsUtf8();
  const Mode mode = ChooseMode(tty, script_is_standard_input, test_keys);
  if (mode == Mode::kLine) {
    std::unique_ptr<LineConsole> line;
    if (tty >= 0) {
      line = std::make_unique<LineConsole>(tty, tty, true);
    } else {
      int input = keys_from_stdin ? STDIN_FILENO : -1;
      line = std::make_unique<LineConsole>(input, STDOUT_FILENO, false);
    }
    line->set_seven_bit(seven_bit, tty >= 0 || ::isatty(STDOUT_FILENO), ::isatty(STDOUT_FILENO));
    line->set_stdout_shares_lines(tty < 0 || ::isatty(STDOUT_FILENO));
    line->set_esc_timeout_ms(esc_ms);
    LineDevice* lines = line.get();
    return {std::move(line), lines, tty >= 0};
  }
  if (mode == Mode::kScreen) {
    TerminalConsole::Options options;
    options.without_colour = WantsNoColour();
    options.seven_bit = seven_bit;
    options.erase_fills_colour =
        ErasesInPenColours(std::getenv("STY"), std::getenv("TERM"), std::getenv("TMUX"));
    if (auto console = TerminalConsole::Open(tty, options)) {
      console->set_esc_timeout_ms(esc_ms);
      return {std::move(console), nullptr, true};
    }
  }
  if (tty >= 0) ::close(tty);
  const bool output_is_terminal = ::isatty(STDOUT_FILENO);
  auto plain = std::make_unique<PlainConsole>(keys_from_stdin ? STDIN_FILENO : -1, STDOUT_FILENO,
                                              output_is_terminal, "\n");
  plain->set_seven_bit(seven_bit && output_is_terminal);
  plain->set_esc_timeout_ms(esc_ms);
  return {std::move(plain)};
}

}  // namespace qlix
