/*
 * Maps the words of a command line to one action and its exit status, or to nothing when they
 * select none. RunOption first lets ReadCheckOptions scan the leading words; only if --check turns
 * up among them does RunCheck take over, with the words from the first file on. Otherwise the
 * first word decides, and an option such as --help counts only when it stands alone. Text goes
 * through the caller's TextStreams, what was asked for to Out and complaints to Err. The scan's
 * result travels in a CheckOptions value, so nothing is kept between calls.
 */
#include "invocation/options.h"

#include "invocation/check_command.h"
#include "invocation/lsp_command.h"
#include "platform/consoles/open_console.h"
#include "platform/system/process.h"

namespace qlix {
namespace {

// QLIX_VERSION has to be a string literal, since the compiler joins it with its neighbours here.
// The empty line at the end separates this text from kFullDocumentation, which --help writes
// straight after it.
constexpr std::string_view kHelp =
    "qlix " QLIX_VERSION
    ": text screens and light-bar menus for batch files and shell scripts\n"
    "\n"
    "usage: qlix SCRIPT             run the statements after the script's PROC line\n"
    "       qlix --check [-q] [--format=gcc|github|json] FILE...\n"
    "                               report mistakes without running (-q: status only)\n"
    "       qlix --check ... --severity=error|warning|note --menus-only\n"
    "                               only findings from that severity up; skip files\n"
    "                               without a line of PROC alone\n"
    "       qlix --explain [CODE]   what a finding's code (Q203) means, or every code\n"
    "       qlix --lsp              the checker in an editor, as a language server\n"
    "       qlix --mode             screen, line or plain: what a run here gets\n"
    "       qlix --help | --version\n"
    "\n"
    "A script runs qlix with its own name (qlix %0, qlix \"$0\"); qlix skips to the\n"
    "first line that starts with PROC and runs one statement a line.\n"
    "\n"
    "  ?? 'text'                  text at the cursor    ? 'text'   on a new line\n"
    "  @ r,c SAY 'text'           text at row r, column c (rows 0-24, columns 0-79)\n"
    "  @ r1,c1 CLEAR TO r2,c2     blank a rectangle     @ r,c      move the cursor\n"
    "  @ r1,c1 TO r2,c2 [DOUBLE]  a single or double box, or a line\n"
    "  @ r,c PROMPT 'text'        the next menu entry   MENU       let the user pick\n"
    "  @ r,c MESSAGE 'text'       the last entry's help, while it is highlighted\n"
    "  @ r,c COUNTDOWN 'text'     a timeout's seconds left, in place of the first #\n"
    "  @ r1,c1 LIST r2,c2         a window for entries past the screen's last row\n"
    "  SET COLOR TO n             colour of later text (31: white on blue)\n"
    "  SET ICOLOR TO n            colour of the highlighted entry (112)\n"
    "  SET CURSOR OFF | ON        SET SCREENIO TO DOS | DIRECT | BIOS\n"
    "  SET DEFAULT TO n           the entry a menu starts on\n"
    "  SET TIMEOUT TO n           no key for n seconds: picks the highlighted entry\n"
    "  CLEA                       clear the screen      QUIT, :END  end with 0\n"
    "  * comment                  && comment to the end of a line\n"
    "\n"
    "Keys: arrows, Home, End, a first letter, a digit (the entry of that number),\n"
    "Enter picks the highlighted entry, Esc cancels. Words in @ lines are capitals.\n"
    "\n"
    "Exit status: the picked entry's number; 255 after Esc or a run-time error;\n"
    "0 after QUIT, :END, the end of the script, or when no script is found.\n"
    "--check: 0 nothing found, 1 errors or warnings, 2 a file could not be read.\n"
    "\n"
    "Environment: ESCDELAY (milliseconds a lone Esc waits, 25), QLIX_SCREENSHOT\n"
    "(a file for the final screen: .txt, .svg, or text with colours), TERM=dumb\n"
    "(plain text, or with the keyboard on standard input the line mode), NO_COLOR\n"
    "(no colour: reverse, bold and normal only), QLIX_ACCESSIBLE and ACCESSIBLE\n"
    "(the line mode for screen readers: text and answers in lines), QLIX_KEYS\n"
    "(keys for a test: Down Enter, \"text\", Wait 2), QLIX_KEYS_FILE (a line of\n"
    "keys for each run), QLIX_TIMEOUT_FACTOR (0-100: every timeout times it),\n"
    "QLIX_CODEPAGE (437, 850, 1252, console...: the code page of byte scripts).\n"
    "\n";

constexpr std::string_view kVersion = "qlix " QLIX_VERSION "\n";
constexpr std::string_view kCheckUsage =
    "usage: qlix --check [--quiet] [--format=gcc|github|json] [--severity=error|warning|note] "
    "[--menus-only] FILE...\n";

// Ends with a status no menu returns, so that a mistyped option in CI fails.
constexpr int kUnknownOptionStatus = 255;

// The option words of a check, in any order before the first file:
// --check, -q or --quiet, --format=NAME or --format NAME, --severity=NAME or
// --severity NAME, --menus-only.
struct CheckOptions {
  bool check = false;
  CheckSettings settings;
  // Equals words.size() when no word names a file, so the range from here to the end is then
  // empty.
  std::size_t first_name = 0;  // the first word that names a file
  // Set by an unknown format or severity and kept while the scan goes on; RunCheck turns it into
  // the usage text and status 2.
  bool bad_value = false;
};

bool ParseSeverity(std::string_view name, Finding::Severity& out) {
  for (auto severity :
       {Finding::Severity::kError, Finding::Severity::kWarning, Finding::Severity::kNote})
    if (name == SeverityWord(severity)) {
      out = severity;
      return true;
    }
  return false;
}

// An option with a value, as --NAME=VALUE or --NAME VALUE: its value, or
// false when `words[i]` is not it.
bool OptionValue(const std::vector<std::string>& words, std::size_t& i, std::string_view name,
                 std::string_view& value) {
  std::string_view word = words[i];
  // The two-word form moves `i` onto the value, and the caller's loop then steps past it. A bare
  // name in last place has no value to take and matches neither form.
  if (word == name && i + 1 < words.size()) {
    value = words[++i];
    return true;
  }
  // The size test keeps word[name.size()] in range. For --format=json the name has 8 characters,
  // word[8] is '=' and the value starts at 9; --formats=json does not match.
  if (word.starts_with(name) && word.size() > name.size() && word[name.size()] == '=') {
    value = word.substr(name.size() + 1);
    return true;
  }
  return false;
}

// The scan stops at the first word that is no check option, so a --check after a file name is
// taken as a file. For -q --check a.bat it ends with quiet and check set and first_name 2.
CheckOptions ReadCheckOptions(const std::vector<std::string>& words) {
  CheckOptions options;
  std::size_t i = 0;
  for (; i < words.size(); ++i) {
    std::string_view word = words[i], value;
    if (word == "--check") {
      options.check = true;
    } else if (word == "-q" || word == "--quiet") {
      options.settings.quiet = true;
    } else if (word == "--menus-only") {
      options.settings.menus_only = true;
    } else if (OptionValue(words, i, "--format", value)) {
      // The parser stands left of || so that it runs even after an earlier bad value, and that
      // failure stays recorded: a later good --format does not clear it.
      options.bad_value = !ParseCheckFormat(value, options.settings.format) || options.bad_value;
    } else if (OptionValue(words, i, "--severity", value)) {
      options.bad_value = !ParseSeverity(value, options.settings.least) || options.bad_value;
    } else {
      break;
    }
  }
  options.first_name = i;
  return options;
}

int RunCheck(const CheckOptions& options, const std::vector<std::string>& words, FileSystem& files,
             TextStreams& streams, const CodePageTable& code_page) {
  std::vector<std::string> names(words.begin() + static_cast<long>(options.first_name),
                                 words.end());
  // A --check without files ends here too: having nothing to check is a usage error, not a check
  // that found nothing.
  if (options.bad_value || names.empty()) {
    streams.Err(kCheckUsage);
    return 2;
  }
  return RunCheckCommand(names, options.settings, files, streams, code_page);
}

// A word that can only be meant as an option: -- and a word, or - and one letter.
bool LooksLikeOption(std::string_view word) {
  // The size test leaves a bare -- out. Words such as -5 and -ab are no options either, for the
  // second test wants exactly one ASCII letter.
  if (word.size() > 2 && word.starts_with("--")) return true;
  return word.size() == 2 && word[0] == '-' &&
         ((word[1] >= 'a' && word[1] <= 'z') || (word[1] >= 'A' && word[1] <= 'Z'));
}

}  // namespace

std::optional<int> RunOption(const std::vector<std::string>& words, FileSystem& files,
                             TextStreams& streams, const CodePageTable& code_page) {
  if (words.empty()) return std::nullopt;
  // Comes before the single-word options because --check need not be the first word, as in -q
  // --check a.bat.
  if (CheckOptions check = ReadCheckOptions(words); check.check)
    return RunCheck(check, words, files, streams, code_page);
  bool one_word = words.size() == 1;
  if (one_word && (words[0] == "--help" || words[0] == "-h")) {
    streams.Out(kHelp);
    streams.Out(kFullDocumentation);
    return 0;
  }
  if (one_word && words[0] == "--lsp") return RunLanguageServer(code_page);
  // Further words are allowed here, so there is no one_word test; with none, the vector passed on
  // is empty.
  if (words[0] == "--explain")
    return RunExplain(std::vector<std::string>(words.begin() + 1, words.end()), streams);
  if (one_word && words[0] == "--mode") {
    streams.Out(std::string(ConsoleModeName()) + "\n");
    return 0;
  }
  if (one_word && (words[0] == "--version" || words[0] == "-V")) {
    streams.Out(kVersion);
    return 0;
  }
  std::string_view word = words[0];
  if (word == "-q" || word == "--quiet" || word.starts_with("--format") ||
      word.starts_with("--severity") || word == "--menus-only") {
    streams.Err(kCheckUsage);  // the check's options without --check
    return 2;
  }
  // An option listed here gets this far only with more words after it, as in --help x. It is not
  // unknown, so it falls through to the empty result.
  bool known = word == "--help" || word == "-h" || word == "--version" || word == "-V" ||
               word == "--mode" || word == "--lsp";
  if (!known && LooksLikeOption(word)) {
    streams.Err("qlix: unknown option '" + std::string(word) +
                "' (qlix --help lists the options)\n");
    return kUnknownOptionStatus;
  }
  return std::nullopt;
}

}  // namespace qlix
