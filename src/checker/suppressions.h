// Findings silenced by the script's own comments. After PROC, a trailing
// "&& qlix: ignore Q203" silences Q203 on its line and a comment line
// "* qlix: ignore Q203 Q301" on the next statement line; "qlix: ignore-file
// Q203" in either silences it in the whole file. Before PROC the host's
// comments do the same for the next line ("REM qlix: ignore ..." and
// ":: qlix: ignore ..." in a batch file, "# qlix: ignore ..." in a shell
// script). Since a file-wide directive may follow the findings it silences,
// the findings wait here until the file is read; a directive that names no
// code, or silences nothing, is a note of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checker/checker.h"
#include "checker/finding_codes.h"

namespace qlix {

class Suppressions {
 public:
  // With `held`, every finding waits for Flush; without, each goes on to
  // `sink` as it comes unless a directive read so far silences it (a file
  // without whole-file directives).
  Suppressions(FindingSink sink, bool held) : sink_(std::move(sink)), held_(held) {}
  // Where a directive applies.
  enum class Scope { kThisLine, kNextStatement, kNextLine };
  // A comment's text (what follows *, &&, REM, :: or #) on line `line`;
  // nothing when it holds no directive.
  void ReadComment(std::string_view comment, uint64_t line, uint64_t column, Scope scope);
  // A statement line: the directives waiting for the next statement apply to it.
  void StatementLine(uint64_t line);
  void Add(const Finding& finding);
  // Hands on the findings held that no directive silences, in order, and
  // the notes about the directives.
  void Flush();

 private:
  struct Directive {
    uint64_t line, column;  // of the directive
    uint64_t target = 0;    // the line it silences; 0 for the whole file
    bool waiting = false;   // for the next statement line
    std::vector<const FindingKind*> codes;
    std::vector<bool> used;
  };
  bool Silenced(const Finding& f);

  FindingSink sink_;
  const bool held_;
  std::vector<Directive> directives_;
  std::vector<Finding> findings_;
  std::vector<Finding> unknown_;  // notes on codes that are none
};

}  // namespace qlix
