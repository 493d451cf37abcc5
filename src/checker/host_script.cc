/*
 * Follows the lines before the start line one at a time and works out what the host would do with
 * them. ReadLine must get them in order, since an open here-document, the shell's nesting depth
 * and the last command carry over from line to line. Each line outside a here-document is read
 * both as batch and as shell, because the host may become known only later; RunEnds then uses the
 * state of one side. HostCommentText and HostVariable keep no state and look at a single text.
 */
#include "checker/host_script.h"

#include <algorithm>

#include "checker/operand_reading.h"

namespace qlix {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWith(std::string_view text, std::string_view ending) {
  // The size test comes first: without it the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= ending.size() &&
         SameIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Whether `word` stands in `line` as a command word: after the start, a
// blank or one of `before`, and before the end, a blank or one of `after`.
bool HasCommandWord(std::string_view line, std::string_view word, std::string_view before,
                    std::string_view after, bool any_case) {
  // The bound is written as a sum because line.size() - word.size() would wrap for a line shorter
  // than the word.
  for (std::size_t at = 0; at + word.size() <= line.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i)
      same = (any_case ? Upper(line[at + i]) : line[at + i]) == word[i];
    if (!same) continue;
    // The line's two edges count as blanks, so a word may open or close the line.
    char prior = at == 0 ? ' ' : line[at - 1];
    std::size_t end = at + word.size();
    char next = end == line.size() ? ' ' : line[end];
    bool starts = prior == ' ' || prior == '\t' || before.find(prior) != std::string_view::npos;
    bool stops = next == ' ' || next == '\t' || after.find(next) != std::string_view::npos;
    if (starts && stops) return true;
  }
  return false;
}

// The shells whose scripts hold statements after PROC: a #! line names one.
bool NamesAShell(std::string_view line) {
  // The "/" lets a path lead up to the name: in "#!/bin/bash" the word bash follows a slash and
  // matches, while the sh inside it follows an 'a' and does not.
  for (std::string_view shell : {"sh", "bash", "dash", "ksh", "zsh", "ash"})
    if (HasCommandWord(line, shell, "/", "", false)) return true;
  return false;
}

}  // namespace

HostScript::HostScript(std::string_view name) {
  if (EndsWith(name, ".BAT") || EndsWith(name, ".CMD")) named_ = Host::kBatch;
  if (EndsWith(name, ".sh")) named_ = Host::kShell;
}

// The file's name outweighs whatever the lines suggest.
Host HostScript::host() const { return named_ != Host::kUnknown ? named_ : seen_; }

void HostScript::ReadLine(std::string_view line, uint64_t number) {
  std::string_view trimmed = TrimTrailingBlanks(line);
  // The body is data for a command, so an exit or a label in it must not change the state; the end
  // word closes the document and is itself no command.
  if (!here_word_.empty()) {  // inside a here-document: only its end word counts
    std::string_view word = trimmed;
    if (here_tabs_)
      while (!word.empty() && word.front() == '\t') word.remove_prefix(1);
    if (word == here_word_) here_word_.clear();
    return;
  }
  if (number == 1 && line.starts_with("#!") && NamesAShell(line)) seen_ = Host::kShell;
  std::string_view start = TrimLeft(line);
  // The first sign settles it: after a shell's #! line, a "%02d" in a printf does not turn the
  // script into a batch file.
  if (seen_ == Host::kUnknown &&
      (line.find("%0") != std::string_view::npos || line.find("%~") != std::string_view::npos ||
       SameIgnoringCase(start.substr(0, 5), "@ECHO")))
    seen_ = Host::kBatch;
  ReadBatchCommand(start);
  ReadShellCommand(start);
  // This comes last because it sets here_word_, which makes the next call treat its line as the
  // document's body.
  ReadHereDocument(trimmed);
}

void HostScript::ReadBatchCommand(std::string_view line) {
  // Comments leave batch_last_ as it was. The test also has to precede the one for labels, since
  // "::" starts with a colon too.
  if (HostCommentText(line, Host::kBatch)) return;
  std::string upper;
  for (char c : TrimTrailingBlanks(line)) upper.push_back(Upper(c));
  std::string_view command = upper;
  if (command.empty()) return;
  if (command.starts_with(':')) {  // a label, which a GOTO may jump back to
    std::string_view name = command.substr(1);
    batch_labels_.emplace_back(name.substr(0, name.find_first_of(" \t")));
    return;
  }
  // Without its '@', "@exit" is stored as "EXIT", the form that RunEnds compares with.
  batch_last_ = std::string(TrimLeft(command.starts_with('@') ? command.substr(1) : command));
}

void HostScript::ReadShellCommand(std::string_view line) {
  line = TrimTrailingBlanks(line);
  if (line.empty() || line.starts_with('#')) return;
  shell_any_ = true;
  // The ';' ends the word as well, so that "fi;" and "done;" are known as closing words.
  std::string_view first = line.substr(0, line.find_first_of(" \t;"));
  for (std::string_view opens : {"if", "case", "while", "until", "for", "{"})
    if (first == opens) ++shell_depth_;
  bool closes = first == "fi" || first == "esac" || first == "done" || first == "}";
  // A closing word without an opening one leaves the depth at 0; a negative depth would keep a
  // later exit from counting.
  if (closes && shell_depth_ > 0) --shell_depth_;
  // The last of the line's commands, after its last ';' outside quotes.
  std::size_t last = 0;
  // Quotes hide a ';': in `echo "a; b"; exit 0` the last command is `exit 0`, not ` b"; exit 0`.
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (quote) {
      if (line[i] == quote) quote = 0;
    } else if (line[i] == '\'' || line[i] == '"') {
      quote = line[i];
    } else if (line[i] == ';') {
      last = i + 1;
    }
  }
  std::string_view command = TrimLeft(line.substr(last));
  std::string_view word = command.substr(0, command.find_first_of(" \t"));
  bool conditional =
      command.find("&&") != std::string_view::npos || command.find("||") != std::string_view::npos;
  // Each command line overwrites the answer, so the last one decides. An exit on a line of its own
  // after `if` is met at depth 1 and does not count.
  shell_ends_ = shell_depth_ == 0 && !closes && (word == "exit" || word == "exec") && !conditional;
}

bool HostScript::RunEnds() const {
  // Only a known shell uses the shell state; an unknown host is judged by the batch rules.
  if (host() == Host::kShell) return !shell_any_ || shell_ends_;
  std::string_view command = batch_last_;
  if (command.empty()) return true;  // nothing to run on from
  if (command == "EXIT" || command.starts_with("EXIT ")) return true;
  // The size is tested before command[4] is read. "GOTO:EOF" passes as well as "GOTO EOF", but a
  // longer word such as "GOTOX" is no jump.
  if (!command.starts_with("GOTO") || command.size() == 4 ||
      (command[4] != ' ' && command[4] != ':'))
    return false;
  // "GOTO :MENU NOW" is cut down to "MENU", the same form in which ReadBatchCommand stores labels:
  // upper-cased, without colon or trailing words.
  std::string_view target = TrimLeft(command.substr(4));
  if (target.starts_with(':')) target.remove_prefix(1);
  target = target.substr(0, target.find_first_of(" \t"));
  if (target == "EOF") return true;
  for (const std::string& label : batch_labels_)
    if (label == target) return false;  // a label before the start line: the run goes on there
  return true;
}

void HostScript::ReadHereDocument(std::string_view trimmed) {
  // << outside quotes and outside $(( )), where it is a shift.
  std::size_t here = std::string_view::npos;
  char open_quote = 0;
  int arithmetic = 0;
  for (std::size_t i = 0; i + 1 < trimmed.size(); ++i) {
    char c = trimmed[i];
    if (open_quote) {
      if (c == open_quote) open_quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      open_quote = c;
    } else if (trimmed.substr(i, 3) == "$((") {
      // In `echo $((1 << 4))` the depth is 1 when the << is met, so it is passed over; the "))"
      // brings it back to 0.
      ++arithmetic;
      i += 2;
    } else if (arithmetic > 0 && trimmed.substr(i, 2) == "))") {
      --arithmetic;
      ++i;
    } else if (arithmetic == 0 && trimmed.substr(i, 2) == "<<" &&
               (i == 0 || trimmed[i - 1] != '<')) {
      here = i;  // the last one is the one whose document follows
      ++i;
    }
  }
  if (here == std::string_view::npos) return;
  // <<WORD, <<-WORD, <<'WORD' or <<"WORD", wherever the command goes on after it.
  std::string_view rest = trimmed.substr(here + 2);
  // For <<< the scan recorded the first '<', so the third one is what stands here.
  if (rest.starts_with('<')) return;  // <<< is a here-string
  bool tabs = rest.starts_with('-');
  if (tabs) rest.remove_prefix(1);
  rest = TrimLeft(rest);
  char quote = !rest.empty() && (rest.front() == '\'' || rest.front() == '"') ? rest.front() : 0;
  if (quote) rest.remove_prefix(1);
  std::size_t length = 0;
  while (length < rest.size() && IsNameCharacter(rest[length])) ++length;
  // A quoted word must close right after its name characters: <<'END OF' stops at the blank and
  // opens nothing.
  if (length == 0 || (quote && (length == rest.size() || rest[length] != quote))) return;
  rest = rest.substr(0, length);
  bool quoted = quote != 0;
  // `cat <<-'EOF' > out` gives the word EOF, no expansion, and leading tabs allowed before the end
  // word.
  here_word_ = std::string(rest);
  here_expands_ = !quoted;
  here_tabs_ = tabs;
}

std::optional<std::string_view> HostCommentText(std::string_view line, Host host) {
  std::string_view start = TrimLeft(line);
  if (host != Host::kShell) {
    if (start.starts_with("::")) return start.substr(2);
    std::string_view bare = start.starts_with('@') ? TrimLeft(start.substr(1)) : start;
    // REM must stand alone or before a blank or tab, so REMOVE is no comment. The offset is capped
    // at the size because a bare REM has three characters and substr(4) would throw.
    if (SameIgnoringCase(bare.substr(0, 3), "REM") &&
        (bare.size() == 3 || bare[3] == ' ' || bare[3] == '\t'))
      return bare.substr(std::min<std::size_t>(bare.size(), 4));
  }
  if (host != Host::kBatch && start.starts_with('#') && !start.starts_with("#!"))
    return start.substr(1);
  return std::nullopt;
}

std::string_view HostVariable(std::string_view text, Host host, std::size_t& at) {
  // Most texts hold neither sign: one search finds that.
  if (host == Host::kUnknown) return {};
  // `at` is written only when a variable is found; a caller must test the returned view first.
  std::size_t sign = text.find(host == Host::kBatch ? '%' : '$');
  if (sign == std::string_view::npos) return {};
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (host == Host::kBatch && text[i] == '%' && i + 1 < text.size() &&
        (IsLetter(text[i + 1]) || text[i + 1] == '_')) {
      std::size_t end = i + 1;
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
      // "Hi %USER%!": the sign is at 3 and its partner at 8, so six characters are returned and
      // `at` is 3. Without a partner the search goes on.
      if (end < text.size() && text[end] == '%') {
        at = i;
        return text.substr(i, end + 1 - i);
      }
    }
    if (host == Host::kShell && text[i] == '$' && i + 1 < text.size()) {
      bool braced = text[i + 1] == '{';
      std::size_t first = i + (braced ? 2 : 1);
      if (first >= text.size() || !(IsLetter(text[first]) || text[first] == '_')) continue;
      std::size_t end = first;
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
      // A brace must close right after the name, so "${A:-b}" is passed over.
      if (braced && (end == text.size() || text[end] != '}')) continue;
      at = i;
      return text.substr(i, end + (braced ? 1 : 0) - i);
    }
  }
  return {};
}

}  // namespace qlix
