#include "checker/host_script.h"

#include "checker/operand_reading.h"

namespace qlix {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         SameIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Whether `word` stands in `line` as a command word: after the start, a
// blank or one of `before`, and before the end, a blank or one of `after`.
bool HasCommandWord(std::string_view line, std::string_view word, std::string_view before,
                    std::string_view after, bool any_case) {
  for (std::size_t at = 0; at + word.size() <= line.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i)
      same = (any_case ? Upper(line[at + i]) : line[at + i]) == word[i];
    if (!same) continue;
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
  for (std::string_view shell : {"sh", "bash", "dash", "ksh", "zsh", "ash"})
    if (HasCommandWord(line, shell, "/", "", false)) return true;
  return false;
}

}  // namespace

HostScript::HostScript(std::string_view name) {
  if (EndsWith(name, ".BAT") || EndsWith(name, ".CMD")) named_ = Host::kBatch;
  if (EndsWith(name, ".sh")) named_ = Host::kShell;
}

Host HostScript::host() const { return named_ != Host::kUnknown ? named_ : seen_; }

void HostScript::ReadLine(std::string_view line, uint64_t number) {
  std::string_view trimmed = TrimTrailingBlanks(line);
  if (!here_word_.empty()) {  // inside a here-document: only its end word counts
    std::string_view word = trimmed;
    if (here_tabs_)
      while (!word.empty() && word.front() == '\t') word.remove_prefix(1);
    if (word == here_word_) here_word_.clear();
    return;
  }
  if (number == 1 && line.starts_with("#!") && NamesAShell(line)) seen_ = Host::kShell;
  std::string_view start = TrimLeft(line);
  if (seen_ == Host::kUnknown &&
      (line.find("%0") != std::string_view::npos || line.find("%~") != std::string_view::npos ||
       SameIgnoringCase(start.substr(0, 5), "@ECHO")))
    seen_ = Host::kBatch;
  if (HasCommandWord(line, "GOTO", "(&|@", "/:)", true) ||
      HasCommandWord(line, "EXIT", "(&|@", "/)", true))
    batch_ends_ = true;
  if (HasCommandWord(line, "exit", ";&|(", ";)", false) ||
      HasCommandWord(line, "exec", ";&|(", ";)", false))
    shell_ends_ = true;
  // <<WORD, <<-WORD, <<'WORD' or <<"WORD", wherever the command goes on after it.
  std::size_t here = trimmed.rfind("<<");
  if (here == std::string_view::npos || (here > 0 && trimmed[here - 1] == '<')) return;
  std::string_view rest = trimmed.substr(here + 2);
  if (rest.starts_with('<')) return;  // <<< is a here-string
  bool tabs = rest.starts_with('-');
  if (tabs) rest.remove_prefix(1);
  rest = TrimLeft(rest);
  char quote = !rest.empty() && (rest.front() == '\'' || rest.front() == '"') ? rest.front() : 0;
  if (quote) rest.remove_prefix(1);
  std::size_t length = 0;
  while (length < rest.size() && IsNameCharacter(rest[length])) ++length;
  if (length == 0 || (quote && (length == rest.size() || rest[length] != quote))) return;
  rest = rest.substr(0, length);
  bool quoted = quote != 0;
  here_word_ = std::string(rest);
  here_expands_ = !quoted;
  here_tabs_ = tabs;
}

std::string_view HostVariable(std::string_view text, Host host, std::size_t& at) {
  // Most texts hold neither sign: one search finds that.
  if (host == Host::kUnknown) return {};
  std::size_t sign = text.find(host == Host::kBatch ? '%' : '$');
  if (sign == std::string_view::npos) return {};
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (host == Host::kBatch && text[i] == '%' && i + 1 < text.size() &&
        (IsLetter(text[i + 1]) || text[i + 1] == '_')) {
      std::size_t end = i + 1;
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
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
      if (braced && (end == text.size() || text[end] != '}')) continue;
      at = i;
      return text.substr(i, end + (braced ? 1 : 0) - i);
    }
  }
  return {};
}

}  // namespace qlix
