// The console settings that come from the environment, read the same way on
// every system.
#pragma once

#include <optional>

#include "vocabulary/code_page.h"

namespace qlix {

// NO_COLOR set and not empty: no colour sequence at all.
bool WantsNoColour();
// The line mode: with a terminal (or console) when QLIX_ACCESSIBLE or
// ACCESSIBLE is set, or TERM is dumb with the keyboard on standard input
// (`dumb_keyboard`); without one only for QLIX_ACCESSIBLE, since the shared
// ACCESSIBLE must not change what a key stream in CI means.
// QLIX_ACCESSIBLE=0 turns it off.
// QLIX_ACCESSIBLE, when set and not empty, wins; 0, false, no and off (any
// case) mean off in both variables, since tools read ACCESSIBLE as a boolean.
// With `test_keys`, only QLIX_ACCESSIBLE counts: ACCESSIBLE and a dumb
// terminal say what the person at the terminal needs, not what a test does.
bool WantsLineMode(bool has_terminal, bool dumb_keyboard, bool test_keys = false);

// QLIX_TIMEOUT_FACTOR: a whole number from 0 to 100, else nothing (and
// `ignored` set when the variable held something else).
std::optional<int> TimeoutFactor(const char* value, bool& ignored);

// QLIX_CODEPAGE: the code page byte scripts are read in. A number in the
// list (65001, utf-8 or utf8 for UTF-8), or "console" for
// `console_code_page` when it is in the list, blanks around it and case not
// counting; unset or empty, or anything else (then `ignored` is set), code
// page 437.
const CodePageTable& CodePageSetting(const char* value, int console_code_page, bool& ignored);
// The console's output code page on Windows (chcp); elsewhere 437.
int ConsoleCodePage();

// A switch from the environment: unset (or empty), off, or on.
enum class Switch { kUnset, kOff, kOn };
Switch ReadSwitch(const char* value);

// Whether the terminal erases in the pen's colours. GNU screen by default
// (STY set) does not, nor may the terminals whose TERM says screen, vt100,
// vt220 or ansi outside tmux; the others (xterm, tmux, the Linux console and
// their kin) do. A wrong no only costs bytes.
bool ErasesInPenColours(const char* sty, const char* term, const char* tmux);

// What the locale's name says of its charset: the first non-empty of
// LC_ALL, LC_CTYPE and LANG; none at all is UTF-8 (containers, whose
// terminals are).
enum class LocaleCharset {
  kUtf8,      // none, or a name that says UTF-8 or utf8 (installed or not)
  kSevenBit,  // C, POSIX, or a name with another codeset
  kAsk,       // a name that says neither: the system's locale data decides
};
LocaleCharset CharsetOfLocale(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace qlix
