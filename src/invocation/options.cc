#include "invocation/options.h"

#include "invocation/check_command.h"
#include "platform/process.h"

namespace qlix {
namespace {

constexpr std::string_view kHelp =
    "qlix " QLIX_VERSION
    ": text screens and light-bar menus for batch files and shell scripts\n"
    "\n"
    "usage: qlix SCRIPT             run the statements after the script's PROC line\n"
    "       qlix --check FILE...    report mistakes without running (-q: status only)\n"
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
    "  SET COLOR TO n             colour of later text (31: white on blue)\n"
    "  SET ICOLOR TO n            colour of the highlighted entry (112)\n"
    "  SET CURSOR OFF | ON        SET SCREENIO TO DOS | DIRECT | BIOS\n"
    "  SET DEFAULT TO n           the entry a menu starts on\n"
    "  SET TIMEOUT TO n           no key for n seconds: picks the highlighted entry\n"
    "  CLEA                       clear the screen      QUIT, :END  end with 0\n"
    "  * comment                  && comment to the end of a line\n"
    "\n"
    "Keys: arrows, Home, End, a first letter, Enter picks the highlighted entry,\n"
    "Esc cancels. Words inside @ lines must be capitals.\n"
    "\n"
    "Exit status: the picked entry's number; 255 after Esc or a run-time error;\n"
    "0 after QUIT, :END, the end of the script, or when no script is found.\n"
    "--check: 0 nothing found, 1 errors or warnings, 2 a file could not be read.\n"
    "\n"
    "Environment: ESCDELAY (milliseconds a lone Esc waits, 25), QLIX_SCREENSHOT\n"
    "(a file for the final screen: .txt, .svg, or text with colours), TERM=dumb\n"
    "(plain text, or with the keyboard on standard input the line mode), NO_COLOR\n"
    "(no colour: reverse, bold and normal only), QLIX_ACCESSIBLE and ACCESSIBLE\n"
    "(the line mode for screen readers: text and answers in lines).\n"
    "\n";

constexpr std::string_view kVersion = "qlix " QLIX_VERSION "\n";
constexpr std::string_view kCheckUsage =
    "usage: qlix --check [--quiet] [--format=gcc|github|json] FILE...\n";

// --check [-q | --quiet] [--format=NAME] FILE...
int RunCheck(const std::vector<std::string>& words, FileSystem& files, TextStreams& streams) {
  std::size_t first = 1;
  bool quiet = false;
  CheckFormat format = CheckFormat::kGcc;
  constexpr std::string_view kFormat = "--format=";
  for (; first < words.size(); ++first) {
    std::string_view word = words[first];
    if (word == "-q" || word == "--quiet") {
      quiet = true;
    } else if (word.starts_with(kFormat)) {
      if (!ParseCheckFormat(word.substr(kFormat.size()), format)) {
        streams.Err(kCheckUsage);
        return 2;
      }
    } else {
      break;
    }
  }
  std::vector<std::string> names(words.begin() + static_cast<long>(first), words.end());
  if (names.empty()) {
    streams.Err(kCheckUsage);
    return 2;
  }
  return RunCheckCommand(names, quiet, format, files, streams);
}

}  // namespace

std::optional<int> RunOption(const std::vector<std::string>& words, FileSystem& files,
                             TextStreams& streams) {
  if (!words.empty() && words[0] == "--check") return RunCheck(words, files, streams);
  bool one_word = words.size() == 1;
  if (one_word && (words[0] == "--help" || words[0] == "-h")) {
    streams.Out(kHelp);
    streams.Out(kFullDocumentation);
    return 0;
  }
  if (one_word && (words[0] == "--version" || words[0] == "-V")) {
    streams.Out(kVersion);
    return 0;
  }
  return std::nullopt;
}

}  // namespace qlix
