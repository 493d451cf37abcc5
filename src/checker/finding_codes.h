// The checker's findings, each with a code that keeps its meaning for good:
// Q1xx reading the line, Q2xx places and the screen, Q3xx the menu, Q4xx the
// host script, Q5xx colours. A retired code is never given again. The table
// holds each code's severity, its one-line form and its explanation, which
// `qlix --explain` prints and the reference's table of codes is made from.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "checker/checker.h"

namespace qlix {

enum class FindingCode : uint8_t {
  kNotAStatement,
  kNoSuchSetting,
  kLineCut,
  kTextNotClosed,
  kOtherDelimiter,
  kDelimiterBeforeText,
  kTextCut,
  kCommentInText,
  kCursorMoveWord,
  kTakenAsOther,
  kAfterBoxCorners,
  kNumberReadsOtherwise,
  kTextAfterNumber,
  kStartLineNotAlone,
  kUnknownCode,
  kSilencesNothing,
  kOffTheScreen,
  kModulo256,
  kNoComma,
  kNoSecondCorner,
  kTextWraps,
  kTextScrolls,
  kCursorOffScreen,
  kLineBackwards,
  kFrameFolded,
  kMenuTextPastScreen,
  kTextPastList,
  kUnderTheWindow,
  kNoListWindow,
  kSecondList,
  kPastThePage,
  kMenuWithoutPrompt,
  kPromptRefused,
  kEmptyEntry,
  kSamePlace,
  kSameInitial,
  kDigitPicksOther,
  kDefaultNamesNoEntry,
  kCountdownNeverShows,
  kMessageWithoutEntry,
  kSecondMessage,
  kTextOverEntry,
  kNoMenu,
  kPromptAfterEnd,
  kEmptyList,
  kEntryAboveList,
  kTimeoutOverADay,
  kNoStartLine,
  kRunsOn,
  kMadeAtRunTime,
  kShellVariable,
  kNoColour,
  kInvisibleText,
  kHighlightAlike,
};

struct FindingKind {
  FindingCode code;
  std::string_view id;  // "Q203"
  Finding::Severity severity;
  std::string_view form;         // the finding in one line, as --explain lists it
  std::string_view explanation;  // what it means, what the run does, an example, the fix
};

// Every code, in the order of their ids.
std::span<const FindingKind> AllFindingKinds();

const FindingKind& KindOf(FindingCode code);
// The kind of an id as written ("Q203", any case), or null.
const FindingKind* FindKind(std::string_view id);

}  // namespace qlix
