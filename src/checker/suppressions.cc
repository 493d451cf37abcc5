/*
 * Matches findings against the directives in a script's comments and hands on those that no
 * directive covers. ReadComment stores each directive with its codes, StatementLine gives a target
 * line to those waiting for a statement, and Silenced compares a finding's line and code with
 * them. Held findings are judged in Flush, so a directive read later still counts; otherwise Add
 * judges each one at once. Silenced also marks the codes it matches as used, so Flush must judge
 * the held findings before it looks for unused codes.
 */
#include "checker/suppressions.h"

#include <algorithm>

#include "checker/finding_wording.h"
#include "vocabulary/text.h"

namespace qlix {
namespace {

constexpr std::string_view kPrefix = "qlix:";

// Cuts the first word off `text` and leaves the rest there for the next call; an empty result
// means no word is left, which ends the loop over the codes.
std::string_view NextWord(std::string_view& text) {
  text = TrimBlanksAndTabs(text);
  std::size_t end = text.find_first_of(" \t");
  std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  return word;
}

Finding Note(FindingCode code, uint64_t line, uint64_t column, std::string text) {
  const FindingKind& kind = KindOf(code);
  return Finding{line, kind.severity, std::move(text), column, kind.id};
}

}  // namespace

void Suppressions::ReadComment(std::string_view comment, uint64_t line, uint64_t column,
                               Scope scope) {
  comment = TrimBlanksAndTabs(comment);
  if (!comment.starts_with(kPrefix)) return;
  std::string_view rest = comment.substr(kPrefix.size());
  std::string_view verb = NextWord(rest);
  bool whole_file = verb == "ignore-file";
  if (!whole_file && verb != "ignore") return;
  Directive directive{line, column, 0, false, {}, {}};
  directive.target = whole_file ? 0 : scope == Scope::kNextLine ? line + 1 : line;
  directive.waiting = !whole_file && scope == Scope::kNextStatement;
  for (std::string_view id = NextWord(rest); !id.empty(); id = NextWord(rest)) {
    if (const FindingKind* kind = FindKind(id)) {
      directive.codes.push_back(kind);
      continue;
    }
    unknown_.push_back(Note(FindingCode::kUnknownCode, line, column,
                            Quoted(id) + " is no finding's code: the directive ignores it "
                                         "(qlix --explain lists the codes)"));
  }
  directive.used.assign(directive.codes.size(), false);
  if (!directive.codes.empty()) directives_.push_back(std::move(directive));
}

void Suppressions::StatementLine(uint64_t line) {
  for (Directive& d : directives_)
    if (d.waiting) d.target = line, d.waiting = false;
}

bool Suppressions::Silenced(const Finding& f) {
  bool silenced = false;
  for (Directive& d : directives_) {
    if (d.waiting || (d.target != 0 && d.target != f.line)) continue;
    // No early exit: when two directives name the same code for a line, both count as used and
    // neither gets a note.
    for (std::size_t i = 0; i < d.codes.size(); ++i)
      if (d.codes[i]->id == f.code) silenced = true, d.used[i] = true;
  }
  return silenced;
}

void Suppressions::Add(const Finding& finding) {
  if (held_)
    findings_.push_back(finding);
  else if (!Silenced(finding))
    sink_(finding);
}

void Suppressions::Flush() {
  std::vector<const Finding*> kept;
  for (const Finding& f : findings_)
    if (!Silenced(f)) kept.push_back(&f);
  std::vector<Finding> notes = unknown_;
  for (const Directive& d : directives_)
    for (std::size_t i = 0; i < d.codes.size(); ++i)
      if (!d.used[i])
        notes.push_back(Note(FindingCode::kSilencesNothing, d.line, d.column,
                             "the directive silences no " + std::string(d.codes[i]->id) +
                                 (d.target == 0 ? " in this file" : " where it applies")));
  // The unknown codes stand before the unused ones here, so the merge below needs them sorted by
  // line; a stable sort keeps the order of notes on one line.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  // The notes go in among the findings by line.
  std::size_t next = 0;
  for (const Finding* f : kept) {
    while (next < notes.size() && notes[next].line < f->line) sink_(notes[next++]);
    // A note on the finding's own line follows it, because the test above is a strict less-than.
    sink_(*f);
  }
  while (next < notes.size()) sink_(notes[next++]);
}

}  // namespace qlix
