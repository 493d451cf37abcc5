/*
 * Keeps a constant table that ties each finding code to its id, its severity, a short title and a
 * longer explanation, and answers lookups in it by code or by id. The table is the only state: it
 * is fixed at compile time and nothing writes to it, so the lookups need no setup and no order of
 * calls. A compile-time check walks the table first, and the lookup by code leans on it: since a
 * missing row stops the build, that lookup can return a reference where the lookup by id has to
 * allow for no match. What callers get points into the table itself, so it stays valid for the
 * whole run and is not theirs to free. Explanations separate their lines with newlines but end
 * without one, and their last line is the one that starts with Fix.
 */
#include "checker/finding_codes.h"

#include <iterator>

#include "vocabulary/text.h"

namespace qlix {
namespace {

using S = Finding::Severity;
using C = FindingCode;

// clang-format off
constexpr FindingKind kFindingKinds[] = {
    {C::kNotAStatement, "Q101", S::kError, "a line after PROC that is no statement",
     "The line starts with no statement's keyword (its first four characters, in any case).\n"
     "The run rings the bell, shows ' Qlix syntax error at line:' with the line's number, waits\n"
     "for a key and goes on with the next line. Comments after PROC start with * or &&; a\n"
     "shell's # and a batch file's REM or :: are not comments there.\n"
     "Example: ECHO OFF\n"
     "Fix: write a statement, or move the line before PROC."},
    {C::kNoSuchSetting, "Q102", S::kError, "a SET line that names no setting",
     "A line that starts with SET but names none of COLOR, ICOLOR, CURSOR, SCREENIO, DEFAULT\n"
     "and TIMEOUT is a syntax error at run time: bell, message, a wait for a key.\n"
     "Example: SET COLOUR TO 31\n"
     "Fix: SET COLOR TO 31"},
    {C::kLineCut, "Q103", S::kWarning, "a line longer than 128 characters",
     "A line holds 128 characters; the rest of a longer line is ignored (it does not become a\n"
     "line of its own).\n"
     "Fix: shorten the line, or split its text over two statements."},
    {C::kTextNotClosed, "Q104", S::kWarning, "a text with no closing delimiter",
     "A text is delimited by the line's last character wherever it first stands. A text left\n"
     "open takes its last character as the delimiter and reads as what stands between.\n"
     "Example: @ 1,1 SAY 'Fine\n"
     "Fix: @ 1,1 SAY 'Fine'"},
    {C::kOtherDelimiter, "Q105", S::kWarning, "a line that ends in another character than opens its text",
     "The delimiter is the line's last character, not the one that opens the text: a comment\n"
     "or a blank after the closing quote makes another character the delimiter.\n"
     "Example: ?? 'aba\n"
     "Fix: end the line with the character that opens the text."},
    {C::kDelimiterBeforeText, "Q106", S::kWarning, "a delimiter that first stands before the text",
     "The text starts after the first occurrence of the line's last character; when that\n"
     "character also stands earlier (a digit, a comma), the text starts there.\n"
     "Example: @ 1,1 SAY 1text1\n"
     "Fix: delimit the text with a quote: @ 1,1 SAY 'text'"},
    {C::kTextCut, "Q107", S::kWarning, "a text longer than 80 characters",
     "A text holds 80 characters; the rest is not shown.\n"
     "Fix: shorten the text, or write it in two statements."},
    {C::kCommentInText, "Q108", S::kWarning, "&& inside a text",
     "&& starts a comment anywhere in a line, inside quotes too: the line ends before it.\n"
     "Example: @ 1,1 SAY 'Salt && pepper'\n"
     "Fix: write 'and', or a single &."},
    {C::kCursorMoveWord, "Q109", S::kWarning, "an @ line whose word is misspelt or not in capitals",
     "The words of @ lines (SAY, PROMPT, CLEAR TO, TO, LIST, ...) are read in capitals only;\n"
     "a line whose word is none of them is a cursor move, silently. An entry lost so\n"
     "numbers the entries after it one lower.\n"
     "Example: @ 4,20 prompt 'Edit'\n"
     "Fix: @ 4,20 PROMPT 'Edit'"},
    {C::kTakenAsOther, "Q110", S::kWarning, "an @ line whose text holds another statement's word",
     "The words are looked for anywhere in the line, SAY and ?? and CLEAR TO before PROMPT:\n"
     "a PROMPT whose text holds 'SAY ' is a SAY, and makes no entry.\n"
     "Example: @ 4,20 PROMPT 'SAY hello'\n"
     "Fix: change the text."},
    {C::kAfterBoxCorners, "Q111", S::kWarning, "a word after a box's corners other than DOUBLE",
     "Only DOUBLE, in any case, after a box's corners makes double lines; any other word is\n"
     "ignored and the box is single.\n"
     "Example: @ 2,2 TO 8,50 DUBLE\n"
     "Fix: @ 2,2 TO 8,50 DOUBLE"},
    {C::kNumberReadsOtherwise, "Q112", S::kWarning, "a number that reads as another",
     "Numbers are read as the run reads them: hexadecimal only with a lower-case 0x in places,\n"
     "colours always decimal; a missing or unreadable number is 0; a number too big for 16\n"
     "bits wraps.\n"
     "Example: SET COLOR TO 0x1F\n"
     "Fix: SET COLOR TO 31"},
    {C::kTextAfterNumber, "Q113", S::kWarning, "text after a number that the run ignores",
     "A number ends at its first character that is no digit; what follows is not read.\n"
     "Example: SET TIMEOUT TO 10s\n"
     "Fix: SET TIMEOUT TO 10"},
    {C::kStartLineNotAlone, "Q114", S::kWarning, "a start line that holds more than PROC",
     "The first line that starts with PROC (its first four characters, in any case) is the\n"
     "start line, whatever follows: a shell's process_log \"$f\" is one. The statements start\n"
     "after it.\n"
     "Fix: put a line of PROC alone before the statements."},
    {C::kUnknownCode, "Q115", S::kNote, "an ignore directive that names no code",
     "A 'qlix: ignore' or 'qlix: ignore-file' comment names codes as qlix --explain lists\n"
     "them (Q and three digits); another word silences nothing.\n"
     "Example: && qlix: ignore Q2O3\n"
     "Fix: && qlix: ignore Q203"},
    {C::kSilencesNothing, "Q116", S::kNote, "an ignore directive that silences nothing",
     "The directive names a code that has no finding where it applies (its line, the next\n"
     "statement line, or the file): the finding it was written for has gone, or it names\n"
     "another code.\n"
     "Fix: remove the directive, or name the finding's code."},
    {C::kOffTheScreen, "Q201", S::kWarning, "a place off the screen",
     "Rows are 0-24 and columns 0-79 (taken modulo 256); a text written off the screen shows\n"
     "nothing, or only the part that wraps onto it. Places in a list's page are not off the\n"
     "screen.\n"
     "Example: @ 30,0 SAY 'lost'\n"
     "Fix: use a place on the screen, or declare a list: @ 2,4 LIST 22,60"},
    {C::kModulo256, "Q202", S::kWarning, "a place taken modulo 256",
     "A row or column of 256 or more, or below 0, is taken modulo 256.\n"
     "Example: @ 257,0 SAY 'x' (row 1)\n"
     "Fix: write the place meant."},
    {C::kNoComma, "Q203", S::kWarning, "no comma between the row and the column",
     "The column is read after the first comma of the line; without one it is read from\n"
     "the @ again (so it is the row).\n"
     "Example: @ 4 20 SAY 'x'\n"
     "Fix: @ 4,20 SAY 'x'"},
    {C::kNoSecondCorner, "Q204", S::kWarning, "a box or CLEAR TO without its second corner",
     "The second corner is read after TO; without a row and a column there it is the first\n"
     "number again.\n"
     "Example: @ 4,20 TO 8\n"
     "Fix: @ 4,20 TO 8,50"},
    {C::kTextWraps, "Q205", S::kWarning, "a text that runs past column 79",
     "A text that reaches column 79 goes on at column 0 of the next row.\n"
     "Fix: start the text further left, or shorten it."},
    {C::kTextScrolls, "Q206", S::kWarning, "a write that scrolls the screen",
     "A text that runs past the last cell of row 24 (or fills it) scrolls the whole screen up\n"
     "a row: everything drawn moves up, the menu's entries with it. Under a list nothing\n"
     "scrolls.\n"
     "Fix: keep row 24's last cell empty, or write from further up."},
    {C::kCursorOffScreen, "Q207", S::kWarning, "a write at a cursor off the screen",
     "?? and ? write at the cursor; one left off the screen by an earlier place shows\n"
     "nothing, or only what wraps onto the screen.\n"
     "Fix: place the cursor on the screen first."},
    {C::kLineBackwards, "Q208", S::kWarning, "a line drawn backwards",
     "A line (equal rows or equal columns) is drawn from the first place to the second; one\n"
     "whose second place is left of or above the first draws nothing.\n"
     "Example: @ 5,50 TO 5,10\n"
     "Fix: @ 5,10 TO 5,50"},
    {C::kFrameFolded, "Q209", S::kWarning, "a box whose second corner is above or left of the first",
     "The right side stands at least a column right of the left and the bottom at least on\n"
     "the top row: reversed corners fold the frame.\n"
     "Example: @ 8,50 TO 2,10\n"
     "Fix: @ 2,10 TO 8,50"},
    {C::kMenuTextPastScreen, "Q210", S::kWarning, "a countdown or message past the screen's end",
     "The menu draws a countdown or a message into the cells without scrolling: what passes\n"
     "the last cell of row 24 is not shown.\n"
     "Fix: place it further up or left."},
    {C::kTextPastList, "Q211", S::kWarning, "a text that runs past the list's last column",
     "A text written into a list's page is cut at the window's last column.\n"
     "Example: @ 2,4 LIST 22,10 then @ 2,4 PROMPT 'too long'\n"
     "Fix: widen the window, or shorten the text."},
    {C::kUnderTheWindow, "Q212", S::kWarning, "a write under a list's window, inside its columns",
     "From the LIST line on, rows below the window inside its columns belong to the list's\n"
     "page: a footer or frame written there shows only when the list scrolls to it.\n"
     "Fix: draw what stands under the window before the LIST line."},
    {C::kNoListWindow, "Q213", S::kWarning, "a LIST whose corners make no window",
     "A list needs 0 <= r1 <= r2 <= 24 and 0 <= c1 <= c2 <= 79; otherwise the line is a cursor\n"
     "move and the entries below the screen are invisible.\n"
     "Example: @ 6,4 LIST 2,40\n"
     "Fix: @ 2,4 LIST 6,40"},
    {C::kSecondList, "Q214", S::kWarning, "a second LIST",
     "A run has one list; a second LIST line is a cursor move.\n"
     "Fix: remove it, or make one window for the whole menu."},
    {C::kPastThePage, "Q215", S::kWarning, "a new line past a list page's last row",
     "A list's page ends at row 255: a new line there goes on at row 0, at the top of the\n"
     "screen.\n"
     "Fix: keep the list's content above row 256."},
    {C::kMenuWithoutPrompt, "Q301", S::kError, "MENU without a prompt before it",
     "A MENU with no entry ends the run with run-time error 310.\n"
     "Fix: define entries with @ r,c PROMPT 'text' before MENU."},
    {C::kPromptRefused, "Q302", S::kError, "more prompts than the prompt area holds",
     "Without a list the prompt area holds about 90 one-letter or 11 eighty-letter entries;\n"
     "with one, 254. The prompt that does not fit ends the run with run-time error 271.\n"
     "Fix: fewer or shorter entries, or a list: @ 2,4 LIST 22,60"},
    {C::kEmptyEntry, "Q303", S::kWarning, "an entry whose text is empty or only blanks",
     "Such an entry can be highlighted but nobody can see what it is.\n"
     "Fix: give it a text."},
    {C::kSamePlace, "Q304", S::kWarning, "two prompts at one place",
     "The later entry is drawn over the earlier: the menu has an entry nobody can see.\n"
     "Fix: give each entry its own place."},
    {C::kSameInitial, "Q305", S::kNote, "two entries with the same first letter",
     "A first letter picks the first entry that starts with it; the others are reached with\n"
     "the arrows only. (In a menu with a list letters find an entry instead.)\n"
     "Fix: start the entries with different letters, if they should be picked by them."},
    {C::kDigitPicksOther, "Q306", S::kNote, "a digit that picks another entry than its number",
     "A digit picks the entry of its number unless an entry's text starts with it: then the\n"
     "first-letter rule takes it to that entry.\n"
     "Example: entries '2nd' (1) and 'Print' (2): the key 2 picks entry 1.\n"
     "Fix: start no entry's text with a digit, or number them as they stand."},
    {C::kDefaultNamesNoEntry, "Q307", S::kWarning, "SET DEFAULT TO names no entry of the menu",
     "A default that names no entry starts the menu on entry 1.\n"
     "Fix: name an entry that the menu has."},
    {C::kCountdownNeverShows, "Q308", S::kWarning, "a countdown with no timeout at its MENU",
     "A countdown shows only while a timeout runs.\n"
     "Fix: SET TIMEOUT TO n before MENU, or remove the COUNTDOWN line."},
    {C::kMessageWithoutEntry, "Q309", S::kWarning, "a MESSAGE before any PROMPT",
     "A message belongs to the entry defined just before it; before any, it shows nothing.\n"
     "Fix: put the MESSAGE line after its PROMPT."},
    {C::kSecondMessage, "Q310", S::kWarning, "a second MESSAGE for one entry",
     "An entry has one message: the later replaces the earlier.\n"
     "Fix: keep one MESSAGE after each PROMPT."},
    {C::kTextOverEntry, "Q311", S::kWarning, "a countdown or message over an entry",
     "The entry's redraws and the text take turns in the same cells.\n"
     "Fix: place the text where no entry stands."},
    {C::kNoMenu, "Q312", S::kWarning, "prompts that no MENU offers",
     "Entries are offered only by a MENU after them; the run ends first.\n"
     "Fix: add MENU after the entries."},
    {C::kPromptAfterEnd, "Q313", S::kWarning, "a PROMPT after the run's end",
     "Lines after QUIT, :END or MENU are never run: the host script's.\n"
     "Fix: move the PROMPT before the end."},
    {C::kEmptyList, "Q314", S::kWarning, "a list with no entry in it",
     "The menu's entries all stand outside the list's window and page.\n"
     "Fix: place the entries from the window's first row down, inside its columns."},
    {C::kEntryAboveList, "Q315", S::kWarning, "an entry in the list's columns above its window",
     "Such an entry is outside the list: it does not scroll with it.\n"
     "Fix: place it inside the window, or outside the list's columns."},
    {C::kTimeoutOverADay, "Q316", S::kWarning, "a timeout of more than a day",
     "More than 86400 seconds counts as 86400.\n"
     "Fix: SET TIMEOUT TO 86400 or less."},
    {C::kNoStartLine, "Q401", S::kError, "a file with no start line",
     "Qlix skips to the first line that starts with PROC; a file without one runs nothing.\n"
     "Fix: add a line PROC before the statements (with --menus-only such files are skipped)."},
    {C::kRunsOn, "Q402", S::kWarning, "a host script that runs on into the statements",
     "The batch file or shell script goes on past its last command into the lines after\n"
     "PROC, which it reads as its own commands.\n"
     "Example: IF ERRORLEVEL 1 GOTO EDIT before PROC in a batch file\n"
     "Fix: put GOTO :EOF (or EXIT /B) in a batch file, exit in a shell script, before PROC."},
    {C::kMadeAtRunTime, "Q403", S::kNote, "a menu that the shell makes at run time",
     "Lines that the shell expands ($entries in a here-document) are known only at run time.\n"
     "Fix: check what the script makes: qlix --check <(...), or QLIX_CHECK=findings.txt."},
    {C::kShellVariable, "Q404", S::kWarning, "a host variable in a text",
     "Qlix expands no variable: %NAME% or $NAME in a text shows as written (unless the\n"
     "shell expands it in a here-document).\n"
     "Fix: let the host script write the value into a generated menu."},
    {C::kNoColour, "Q501", S::kWarning, "a colour outside 0-255",
     "A colour is a PC text attribute of 8 bits: a larger number is taken modulo 256.\n"
     "Example: SET COLOR TO 300\n"
     "Fix: SET COLOR TO 44"},
    {C::kInvisibleText, "Q502", S::kWarning, "a text in its own background's colour",
     "A colour whose foreground equals its background hides the text.\n"
     "Example: SET COLOR TO 17 (blue on blue)\n"
     "Fix: SET COLOR TO 31 (white on blue)"},
    {C::kHighlightAlike, "Q503", S::kWarning, "a highlight in the entries' own colour",
     "When SET ICOLOR TO is the colour the entries are drawn in, the highlight cannot be seen.\n"
     "Fix: SET ICOLOR TO another colour (112: black on white)."},
};
// clang-format on

// Each code has its row, and the rows stand in the order of their ids.
constexpr bool EveryCodeHasARowInOrder() {
  // Walks the enum by its integer values from 0 up to the bound, so the codes have to be numbered
  // without gaps: a skipped value would match no row and fail the check. The bound has to name the
  // highest code. A code added to the enum after kHighlightAlike is looked for only once the bound
  // is moved to it; one added before it is covered without a change here.
  for (int c = 0; c <= static_cast<int>(FindingCode::kHighlightAlike); ++c) {  // the last
    // Starts again at false for each code, so that a row found for one code can't vouch for the
    // next. Declared outside this loop, it would stay true from the first match on, and a later
    // code without a row would pass.
    bool found = false;
    // The scan goes through the whole table without stopping early, and the "found ||" part keeps
    // a match once made; a plain assignment would leave only the last row's answer. The code is
    // searched for at any position because nothing here ties a row's position to its code's
    // integer value. The cost, at most one comparison for each pair of code and row, falls on the
    // build and not on the run.
    for (const FindingKind& kind : kFindingKinds) found = found || static_cast<int>(kind.code) == c;
    // One code without a row is enough to fail. If the Q203 row were deleted, for example, the
    // pass for kNoComma would end with found still false, and the build would stop here instead of
    // KindOf handing out another code's text at run time.
    if (!found) return false;
  }
  // Compares each row with the one before it, which is why it starts at 1: the 54 rows make 53
  // pairs, from Q101 with Q102 to Q502 with Q503. The comparison is of text, and it agrees with
  // the numeric order because each id is a Q and three digits; an id with four digits would break
  // that, as Q1000 sorts before Q101. The order has to be strict, so an id used twice fails as
  // well as one out of place. Gaps are allowed: Q116 is followed by Q201.
  for (std::size_t i = 1; i < std::size(kFindingKinds); ++i)
    if (!(kFindingKinds[i - 1].id < kFindingKinds[i].id)) return false;
  // Reached only when both passes hold. The first looks at codes alone and the second at ids
  // alone, so whether a row pairs the right code with the right id, severity and text is left to
  // whoever edits the table.
  return true;
}
// Forces the check to run in the compiler, so a bad table never becomes a program and no start-up
// test is needed. For this the table and the function both have to stay constexpr, and a row can
// hold only values known at compile time. The one message covers both failures: after adding a
// row, look first for a code that has none, then for an id that is not greater than its neighbour
// above.
static_assert(EveryCodeHasARowInOrder(),
              "a finding code lacks its row, or the rows are out of order");

}  // namespace

// Gives a view of the table without copying it; the length comes from the array's type, so a new
// row is included without a change here. The rows come in ascending order of id, which the check
// above guarantees, so a caller that lists them has no need to sort.
std::span<const FindingKind> AllFindingKinds() { return kFindingKinds; }

// Searches instead of using the code as an index, because the rows are sorted by id and the check
// never compares that order with the enum's. With an index, a code placed elsewhere in the enum
// than its id in the table would silently get another finding's row.
const FindingKind& KindOf(FindingCode code) {
  // Binds each row by reference. This matters beyond saving a copy: the function returns the row
  // it stops at, and a loop variable held by value would leave the caller with a dangling
  // reference.
  for (const FindingKind& kind : kFindingKinds)
    if (kind.code == code) return kind;
  // A reference has no null to stand for "not found", and running off the end of the function
  // would be undefined behaviour, so some row has to be returned. An integer cast to the enum that
  // matches no code would end here and get the Q101 row, an error in severity.
  return kFindingKinds[0];  // never: every code has its row
}

// Takes an id as text, which may be one that no row has, so the result is a pointer that the
// caller has to test before use. The text is read only during the call and nothing keeps it; the
// pointer leads into the table and outlives it.
const FindingKind* FindKind(std::string_view id) {
  // Letter case is ignored, so q203 and Q203 both lead to the row of kNoComma. The first match is
  // also the only one: the ids are distinct, and they differ in their digits, which have no case,
  // so ignoring case can't make two of them equal.
  for (const FindingKind& kind : kFindingKinds)
    if (SameIgnoringCase(id, kind.id)) return &kind;
  // Null is an ordinary answer here, unlike in KindOf: an id such as Q2O3, with a letter O for the
  // zero, or Q117, which falls in a gap between the groups, has no row. Returning a default row
  // instead would make a mistyped id look like a known one.
  return nullptr;
}

}  // namespace qlix
