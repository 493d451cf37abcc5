// What a normalised line is: which statement, a comment, a blank line or a
// syntax error, with the operands read from it. Deciding runs nothing, so
// that whatever else needs to know what a line is (the checker, a test) asks
// the same function as a run: the program has one reading of its lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "interpreter/operands.h"
#include "script/script_reader.h"

namespace qlix {

enum class Statement : uint8_t {
  kTextAtCursor,    // ?? 'text'
  kTextOnNewLine,   // ? 'text'
  kSay,             // @ r,c SAY 'text' (or ??)
  kClearTo,         // @ r1,c1 CLEAR TO r2,c2
  kPrompt,          // @ r,c PROMPT 'text'
  kCountdown,       // @ r,c COUNTDOWN 'text': the menu's time left, # the seconds
  kMessage,         // @ r,c MESSAGE 'text': the last prompt's help while highlighted
  kList,            // @ r1,c1 LIST r2,c2: the list window
  kBox,             // @ r1,c1 TO r2,c2 [DOUBLE]
  kPosition,        // @ r,c, and any other @ line
  kMenu,            // MENU
  kColourToStart,   // SET COLOR TO
  kColour,          // SET COLOR TO n
  kEnhancedColour,  // SET ICOLOR TO n
  kCursorOff,       // SET CURSOR OFF
  kCursorOn,        // SET CURSOR ON
  kOutputBios,      // SET SCREENIO TO BIOS
  kOutputDos,       // SET SCREENIO TO DOS
  kOutputDirect,    // SET SCREENIO TO DIRECT
  kTimeout,         // SET TIMEOUT TO n
  kDefault,         // SET DEFAULT TO n
  kQuit,            // QUIT or :END
  kClearScreen,     // CLEA
  kComment,         // * text
  kBlank,           // nothing, or only a && comment
  kUnknownSetting,  // a SET line that names no setting: reported as a syntax error
  kSyntaxError,     // no statement
};

// The words that make an @ line the statement it is, in the order the
// decision looks for them in the line as written (capitals only); a SAY or
// PROMPT text may hold TO, so TO comes last. `??` is SAY's other word. A
// statement that takes a text reads a place and the text; the others two
// places. Adding an @ statement is a row here and the switches the compiler
// names: the decision, the checker's operand reading and its word lists all
// read this table.
struct PositionedWord {
  std::string_view word;
  Statement statement;
  bool takes_text;
};
inline constexpr PositionedWord kPositionedWords[] = {
    {"SAY ", Statement::kSay, true},        {"CLEAR TO", Statement::kClearTo, false},
    {"PROMPT", Statement::kPrompt, true},   {"COUNTDOWN", Statement::kCountdown, true},
    {"MESSAGE", Statement::kMessage, true}, {"LIST", Statement::kList, false},
    {"TO", Statement::kBox, false},
};
// The word of an @ statement's row ("SAY " for SAY), or empty.
constexpr std::string_view WordOf(Statement statement) {
  for (const PositionedWord& w : kPositionedWords)
    if (w.statement == statement) return w.word;
  return {};
}

// The statement and the operands that it takes, each with where in the line
// it was read; operands that it does not take are left as they were.
struct LineDecision {
  Statement statement = Statement::kBlank;
  CoordinatePair at;          // the first coordinate pair of an @ line
  CoordinatePair to;          // the second pair of CLEAR TO, LIST and box lines
  bool double_lines = false;  // a box line that holds DOUBLE in any case
  int32_t setting = 0;        // the number after the first TO of a SET line
  DelimitedText text;         // of ??, ?, SAY, PROMPT, COUNTDOWN and MESSAGE
  PairExtent at_extent;
  PairExtent to_extent;
  NumberExtent setting_extent;
  TextExtent text_extent;
};

// The first test that holds, in the order of a flat list: ??, ?, @, MENU,
// SET, QUIT and :END, CLEA, *, blank, else a syntax error.
void DecideLine(const NormalisedLine& line, LineDecision& out);

}  // namespace qlix
