/*
 * Finds where the text of an @ or ? line begins, as offsets into the line. The place's end leads
 * to the word written after it; that word fixes the start of the text, and only without one does
 * the statement kind decide.
 */
#include "checker/statement_words.h"

#include "checker/line_scan.h"

namespace qlix {

std::size_t PairEnd(std::string_view line, const PairExtent& e) {
  // A comma counts only if nothing but blanks separates it from the row; otherwise the pair ends
  // with the row.
  return e.comma == SkipBlanks(line, e.row.end) ? e.column.end : e.row.end;
}

WrittenWord WordAfterPlace(std::string_view line, const PairExtent& e) {
  std::size_t at = SkipBlanks(line, PairEnd(line, e));
  std::string_view rest = line.substr(at);
  if (rest.starts_with("SAY")) return {"SAY", at};
  if (rest.starts_with("??")) return {"??", at};
  if (rest.starts_with("PROMPT")) return {"PROMPT", at};
  // Even with no word found, `at` holds the first non-blank after the place.
  return {{}, at};
}

std::size_t AfterStatementWord(std::string_view line, Statement statement, const WrittenWord& written) {
  if (!written.word.empty()) return written.at + written.word.size();
  switch (statement) {
    case Statement::kTextAtCursor: return 2;
    case Statement::kTextOnNewLine: return 1;
    // FindPosition counts from 1, with 0 for not found: PROMPT at offset 8 gives 9, and 9 + 5 = 14
    // is just past its six letters.
    case Statement::kPrompt: return FindPosition("PROMPT", line) + 5;
    case Statement::kSay: {
      std::size_t say = FindPosition("SAY ", line), query = FindPosition("??", line);
      return say && (!query || say < query) ? say + 2 : query + 1;
    }
    // No text follows a word in the others: the text is read from the line's start.
    case Statement::kClearTo:
    case Statement::kBox:
    case Statement::kPosition:
    case Statement::kMenu:
    case Statement::kColourToStart:
    case Statement::kColour:
    case Statement::kEnhancedColour:
    case Statement::kCursorOff:
    case Statement::kCursorOn:
    case Statement::kOutputBios:
    case Statement::kOutputDos:
    case Statement::kOutputDirect:
    case Statement::kTimeout:
    case Statement::kDefault:
    case Statement::kQuit:
    case Statement::kClearScreen:
    case Statement::kComment:
    case Statement::kBlank:
    case Statement::kUnknownSetting:
    case Statement::kSyntaxError: return 0;
  }
  return 0;
}

}  // namespace qlix
