// The statement words that an author writes in a line, and where its text
// is meant to start: what a line says it is, beside what the run decides.
#pragma once

#include <cstddef>
#include <string_view>

#include "interpreter/line_decision.h"

namespace qlix {

// Where the run's reading of a pair stopped: after the column when the
// line has a comma to read it after, else after the row.
inline std::size_t ReadingEnd(const PairExtent& e) { return e.comma == kNoOffset ? e.row.end : e.column.end; }
// Where the place that an @ line's author wrote ends: after the column
// only when the comma follows the row (a comma in the text is no place's).
std::size_t PairEnd(std::string_view line, const PairExtent& e);

// The statement word that an @ line's author wrote after the place, and
// where it stands.
struct WrittenWord {
  std::string_view word;  // "SAY", "??", "PROMPT", or empty for another
  std::size_t at = 0;
};
WrittenWord WordAfterPlace(std::string_view line, const PairExtent& e);

// Where the text of a SAY, PROMPT, ?? or ? line is meant to start: after
// the word that names the statement.
std::size_t AfterStatementWord(std::string_view line, Statement statement, const WrittenWord& written);

}  // namespace qlix
