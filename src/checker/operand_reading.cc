/*
 * Finds where the text of a statement begins and words the findings about numbers that read
 * differently from how they look. WordAfterPlace steps over the coordinates with PairEnd, and
 * AfterStatementWord takes its result or, when it holds no word, searches the line for the
 * statement's own word. The number checks compare the characters as written with the extent and
 * value that the run took, both passed in by the caller. They return a finding or nothing and keep
 * no state.
 */
#include "checker/operand_reading.h"

#include "checker/finding_wording.h"
#include "vocabulary/text.h"

namespace qlix {

std::size_t PairEnd(std::string_view line, const PairExtent& e) {
  // The column counts only if its comma is the first thing after the row but blanks. In "5,10 X"
  // the row ends at 1 and the comma is at 1, so the pair ends at 4; otherwise it ends with the
  // row.
  return e.comma == SkipBlanks(line, e.row.end) ? e.column.end : e.row.end;
}

WrittenWord WordAfterPlace(std::string_view line, const PairExtent& e) {
  std::size_t at = SkipBlanks(line, PairEnd(line, e));
  std::string_view rest = line.substr(at);
  if (rest.starts_with("??")) return {"??", at};
  for (const PositionedWord& w : kPositionedWords) {
    std::string_view word = TrimTrailingBlanks(w.word);  // "SAY " stands for SAY
    if (w.takes_text && rest.starts_with(word)) return {word, at};
  }
  // Even without a word, `at` tells where the search stood: the first character after the place
  // that is neither blank nor tab, or the line's size.
  return {{}, at};
}

std::size_t AfterStatementWord(std::string_view line, Statement statement,
                               const WrittenWord& written) {
  if (!written.word.empty()) return written.at + written.word.size();
  switch (statement) {
    case Statement::kTextAtCursor: return 2;
    case Statement::kTextOnNewLine: return 1;
    case Statement::kPrompt:
    case Statement::kCountdown:
    case Statement::kMessage: {  // the word's last letter
      std::string_view word = WordOf(statement);
      // The position is taken as counted from 1, so adding the size less 1 gives the offset,
      // counted from 0, just past the word.
      return FindPosition(word, line) + word.size() - 1;
    }
    case Statement::kSay: {
      // Whichever comes first wins, and 0 means not found. In "5,10 SAY X" SAY is at position 6,
      // and 6 + 2 = 8 is the offset just after its Y.
      std::size_t say = FindPosition("SAY ", line), query = FindPosition("??", line);
      return say && (!query || say < query) ? say + 2 : query + 1;
    }
    // No text follows a word in the others: the text is read from the line's start.
    case Statement::kClearTo:
    case Statement::kList:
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
  // Each case above returns. With no default label a compiler can warn when a Statement is left
  // out, and such a value gets 0 here.
  return 0;
}

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The number as written: from its first non-blank to the next blank or comma.
std::string_view Written(std::string_view line, std::size_t start) {
  // Tabs are not skipped here, so a leading tab gives an empty view that starts at the tab;
  // CheckUnusualNumber relies on that to name it.
  std::size_t first = SkipBlanks(line, start, false), stop = first;
  while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' && line[stop] != ',') ++stop;
  return line.substr(first, stop - first);
}

// The value of the digits as written, before the 32-bit wrap; large enough
// to tell that they wrapped.
int64_t ExactValue(std::string_view written, bool upper_cased) {
  std::size_t i = 0;
  int base = 10;
  if (!upper_cased && written.starts_with("0x")) base = 16, i = 2;
  bool negative = false;
  if (i < written.size() && (written[i] == '+' || written[i] == '-'))
    negative = written[i++] == '-';
  // Capping at 2 to the 40th keeps value * base + digit far inside 64 bits however many digits
  // follow, and the cap can equal no 32-bit value, so the comparison still shows a wrap.
  constexpr int64_t kCeiling = int64_t{1} << 40;
  int64_t value = 0;
  for (; i < written.size(); ++i) {
    char c = written[i];
    int digit = IsDigit(c) ? c - '0' : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    // Anything after the digits is left out: "12abc" gives 12.
    if (digit < 0) break;
    value = std::min(kCeiling, value * base + digit);
  }
  return negative ? -value : value;
}

std::string Subject(const NumberReading& r) {
  return r.name.empty() ? "it" : "the " + std::string(r.name);
}

}  // namespace

// Compares in any case, and only the beginning: what follows the word is not looked at. Of a table
// entry with a blank in it, the part before the blank is enough.
bool StartsStatementWord(std::string_view line, std::size_t at) {
  auto starts = [&](std::string_view word) {
    if (at + word.size() > line.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (Upper(line[at + i]) != word[i]) return false;
    return true;
  };
  for (const PositionedWord& w : kPositionedWords)
    if (starts(w.word.substr(0, w.word.find(' ')))) return true;
  return starts("DOUBLE");
}

std::optional<LineFinding> CheckUnusualNumber(const NumberReading& r, NumberExtent extent,
                                              int32_t value) {
  std::string_view written = Written(r.line, extent.start);
  // Written returns a part of r.line even when it is empty, so the difference of the two pointers
  // is a valid offset.
  auto offset = static_cast<uint16_t>(written.data() - r.line.data());
  // The messages are made only for a finding: most numbers have none.
  auto reads_as = [&] { return Subject(r) + " reads as " + std::to_string(value); };
  // Hexadecimal has to be tested first. For "0x1F" on an upper-cased line ExactValue stops at the
  // x with 0, so a value of 0 would pass the later tests without a finding.
  if (written.size() > 1 && written[0] == '0' && (written[1] == 'x' || written[1] == 'X')) {
    if (r.upper_cased)
      return LineFinding{offset, Quoted(written) + " is hexadecimal, which " +
                                     (r.name.empty() ? "a SET line" : "this line") +
                                     " never reads (it is upper-cased first): " + reads_as()};
    if (written[1] == 'X')
      return LineFinding{
          offset,
          Quoted(written) +
              " is not read as hexadecimal (that starts with 0x, a small x): " + reads_as()};
  }
  std::string_view read = r.line.substr(extent.start, extent.end - extent.start);
  // `read` is what the run consumed, `written` what stands there; with no digit consumed, the
  // cases below tell a tab, a missing number and a wrong word apart.
  if (!HasDigit(read)) {
    if (written.empty() && offset < r.line.size() && r.line[offset] == '\t')
      return LineFinding{
          offset,
          "a tab stands before the number, and a number is read after blanks only: " + reads_as()};
    // A statement word where the number belongs, such as SAY right after the comma, means that the
    // number was left out, not that SAY was meant as one.
    if (written.empty() || StartsStatementWord(r.line, offset))
      return LineFinding{offset, "no " + std::string(r.name.empty() ? "number" : r.name) +
                                     " is given: it reads as " + std::to_string(value)};
    return LineFinding{offset, Quoted(written) + " holds no number: " + reads_as()};
  }
  // 4294967301 is 2 to the 32nd plus 5, so a value of 5 differs from the exact one and is reported
  // as wrapped.
  if (int64_t exact = ExactValue(written, r.upper_cased); exact != value)
    return LineFinding{offset, Quoted(written) + " is too big for a number: " + Subject(r) +
                                   " wraps round to " + std::to_string(value)};
  // Numbers that PlainDecimal turns away but that read as written end here, such as -5 or the ten
  // digits of 1000000000.
  return std::nullopt;
}

std::optional<LineFinding> CheckAfterCoordinate(const NumberReading& r, NumberExtent extent,
                                                int32_t value) {
  if (extent.end >= r.line.size()) return std::nullopt;
  char c = r.line[extent.end];
  // In "12.5" the '.' ends the number at 12 and is reported; in "12SAY" the letter starts a
  // statement word and is accepted.
  bool ends_oddly =
      c == '.' || c == ';' || c == ':' || (IsLetter(c) && !StartsStatementWord(r.line, extent.end));
  if (!ends_oddly) return std::nullopt;
  return LineFinding{extent.end,
                     Quoted(Written(r.line, extent.start)) + " reads as " + std::to_string(value) +
                         ": " + CharacterName(std::string_view(&c, 1)) + " ends the " +
                         std::string(r.name),
                     FindingCode::kTextAfterNumber};
}

// Makes no test of its own that something follows the number. The whole operand is quoted, as in
// "5 MIN" read as 5, while the offset points to where the ignored part begins.
LineFinding TextAfterSetting(std::string_view line, NumberExtent extent, int32_t value) {
  std::string_view operand = TrimLeft(line.substr(extent.start));
  return LineFinding{extent.end,
                     Quoted(operand) + " reads as " + std::to_string(value) +
                         ": what follows the number is ignored",
                     FindingCode::kTextAfterNumber};
}

}  // namespace qlix
